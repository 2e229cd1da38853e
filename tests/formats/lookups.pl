#!/usr/bin/perl
# The member names that the C++ sources of one program look up in a JSON
# document, found by the calls that look them up:
#
#   perl lookups.pl FILE...
#
# prints one line per lookup, "file<TAB>line<TAB>function<TAB>name" (file
# without its folder, function as its definition names it), and one line
# "file<TAB>line<TAB>function<TAB>?<TAB>key" per lookup whose key it cannot
# tell. Give it the files of one program only: the programs share no code,
# and a helper name means one function within a program.
#
# A lookup is a call of json_object_get, or of a function that hands one of
# its own parameters on as the key of a lookup (jsonMember, member,
# requireText, numberMember, ...: found here, not listed). The key of a
# lookup is the string literal it is given, or a name bound in the same
# function to a braced list of string literals (`for (const char* k :
# {"a", "b"})`, `const char* ks[] = {"a", "b"}`, used as k or ks[i]): each
# literal of the list is a lookup. Any other key is reported as unknown.
use strict;
use warnings;

my %keywords = map { $_ => 1 } qw(if for while switch catch return sizeof decltype alignof static_assert
  defined throw new delete);

my %qualifiers = map { $_ => 1 } qw(const override final noexcept);

my @calls;     # {file, line, func, fid, callee, args}
my %params;    # fid -> [parameter names]
my %lists;     # fid -> {name -> [literals]}
my %funcname;  # fid -> function name
my $nextFid = 0;

sub lastId {  # the last identifier among tokens
  my @ids = grep { $_->{t} eq 'id' } @_;
  return @ids ? $ids[-1]{v} : undef;
}

sub parseFile {
  my ($path) = @_;
  open(my $in, '<', $path) or die "lookups.pl: cannot read $path: $!\n";
  local $/;
  my $src = <$in>;
  close $in;
  (my $file = $path) =~ s{.*/}{};
  my $line = 1;
  # Frames: '(' {callee, args => [[tokens]]}, '[' {}, '{' {fid (a function
  # body), bind (the name an initialiser list is bound to), items, literalsOnly}.
  my @stack;
  my @stmt;  # top-level tokens of the statement being read (outside any bracket)
  my $prev;  # the previous token at the current level
  my $enclosing = sub {
    for my $f (reverse @stack) { return $f->{fid} if $f->{kind} eq '{' && defined $f->{fid} }
    return undef;
  };
  my $add = sub {  # a token read at the current level
    my ($tok) = @_;
    my $top = @stack ? $stack[-1] : undef;
    if (!$top || $top->{kind} eq '{') {
      push @stmt, $tok;
      if ($top && $top->{kind} eq '{') {
        push @{ $top->{items} }, $tok unless $tok->{t} eq 'p' && $tok->{v} eq ',';
        $top->{literalsOnly} = 0 unless $tok->{t} eq 'str' || ($tok->{t} eq 'p' && $tok->{v} eq ',');
      }
    } elsif ($top->{kind} eq '(') {
      if ($tok->{t} eq 'p' && $tok->{v} eq ',') {
        push @{ $top->{args} }, [];
      } else {
        push @{ $top->{args}[-1] }, $tok;
      }
    }
    $prev = $tok;
  };
  while ($src =~ m{\G(?:(\s+)|(//[^\n]*)|(/\*.*?\*/)|("(?:[^"\\\n]|\\.)*")|('(?:[^'\\\n]|\\.)*')|([A-Za-z_]\w*)|(::)|(\d[\w.]*)|(.))}gs) {
    my ($space, $lc, $bc, $str, $chr, $id, $scope, $num, $punct) = ($1, $2, $3, $4, $5, $6, $7, $8, $9);
    if (defined $space || defined $lc || defined $bc) {
      my $text = $space // $lc // $bc;
      $line += ($text =~ tr/\n//);
      next;
    }
    if (defined $str) { $add->({ t => 'str', v => substr($str, 1, -1), line => $line }); next }
    if (defined $chr) { $add->({ t => 'chr', v => $chr }); next }
    if (defined $id)  { $add->({ t => 'id', v => $id, line => $line }); next }
    if (defined $scope || defined $num) { $add->({ t => 'p', v => $scope // $num }); next }
    my $p = $punct;
    if ($p eq '#') {  # a preprocessor line: skip it whole
      $src =~ m{\G[^\n]*}gc;
      next;
    }
    if ($p eq '(') {
      my $callee = ($prev && $prev->{t} eq 'id') ? $prev->{v} : undef;
      push @stack, { kind => '(', callee => $callee, args => [ [] ], line => $line, fid => $enclosing->() };
      $prev = undef;
      next;
    }
    if ($p eq '[') { push @stack, { kind => '[' }; $prev = undef; next }
    if ($p eq '{') {
      my $top = @stack ? $stack[-1] : undef;
      my $frame = { kind => '{', items => [], literalsOnly => 1, saved => [@stmt] };
      if (!$top || $top->{kind} eq '{') {
        # A function body when the statement has a name followed by its
        # parameter list; an initialiser list when it ends in "name[] =".
        my ($name, $paren);
        for my $i (0 .. $#stmt - 1) {
          next unless $stmt[$i]{t} eq 'id' && $stmt[$i + 1]{t} eq 'paren';
          ($name, $paren) = ($stmt[$i]{v}, $stmt[$i + 1]{frame});
          my $j = $i;
          while ($j >= 2 && $stmt[$j - 1]{t} eq 'p' && $stmt[$j - 1]{v} eq '::' && $stmt[$j - 2]{t} eq 'id') {
            $j -= 2;
            $name = "$stmt[$j]{v}::$name";
          }
          last;
        }
        # The body follows the parameter list, its qualifiers or an
        # initialiser list; a brace after anything else (Num{x}) is no body.
        my $last = @stmt ? $stmt[-1] : undef;
        my $bodyPlace = $last && ($last->{t} eq 'paren' || ($last->{t} eq 'id' && $qualifiers{ $last->{v} }));
        if (defined $name && !$keywords{$name} && $bodyPlace) {
          my $fid = $nextFid++;
          $frame->{fid} = $fid;
          $funcname{$fid} = $name;
          my @names;
          for my $arg (@{ $paren->{args} }) {
            my @before = @$arg;
            for my $k (0 .. $#before) {
              if ($before[$k]{t} eq 'p' && $before[$k]{v} eq '=') { @before = @before[0 .. $k - 1]; last }
            }
            push @names, lastId(@before) // '';
          }
          $params{$fid} = \@names;
        } elsif (!defined $name && @stmt && $stmt[-1]{t} eq 'p' && $stmt[-1]{v} eq '=') {
          $frame->{bind} = lastId(@stmt[0 .. $#stmt - 1]);
        }
      }
      push @stack, $frame;
      @stmt = ();
      $prev = undef;
      next;
    }
    if ($p eq ')' || $p eq ']' || $p eq '}') {
      my $frame = pop @stack;
      die "lookups.pl: $file:$line: unbalanced '$p'\n" unless $frame;
      if ($frame->{kind} eq '(') {
        push @calls, { file => $file, line => $frame->{line}, fid => $frame->{fid}, callee => $frame->{callee},
                       args => $frame->{args} } if defined $frame->{callee};
        # for (const char* k : {"a", "b"}): k names the literals in this function.
        my $arg = $frame->{args}[0];
        for my $k (0 .. $#$arg - 2) {
          if ($arg->[$k]{t} eq 'id' && $arg->[$k + 1]{t} eq 'p' && $arg->[$k + 1]{v} eq ':' &&
              $arg->[$k + 2]{t} eq 'list' && defined $frame->{fid}) {
            $lists{ $frame->{fid} }{ $arg->[$k]{v} } = $arg->[$k + 2]{v};
          }
        }
        $add->({ t => 'paren', frame => $frame });
      } elsif ($frame->{kind} eq '[') {
        $add->({ t => 'bracket' });
      } else {
        my @literals = map { $_->{v} } @{ $frame->{items} };
        my $isList = $frame->{literalsOnly} && @literals;
        if ($isList && defined $frame->{bind}) {
          my $fid = $enclosing->();
          $lists{ defined $fid ? $fid : 'file' }{ $frame->{bind} } = \@literals;
        }
        my $top = @stack ? $stack[-1] : undef;
        if (!$top || $top->{kind} eq '{') {
          @stmt = ();
          $prev = undef;
        } else {
          @stmt = @{ $frame->{saved} };
          $add->($isList ? { t => 'list', v => \@literals } : { t => 'braces' });
        }
      }
      next;
    }
    if ($p eq ';') {
      my $top = @stack ? $stack[-1] : undef;
      if (!$top || $top->{kind} eq '{') { @stmt = (); $prev = undef; next }
    }
    $add->({ t => 'p', v => $p });
  }
  die "lookups.pl: $file: unbalanced brackets at the end\n" if @stack;
}

parseFile($_) for @ARGV;

# The helpers: json_object_get, then every function that passes one of its
# parameters on as the key of a helper, until no new one turns up.
my %helper = (json_object_get => 1);
my $grown = 1;
while ($grown) {
  $grown = 0;
  for my $c (@calls) {
    next unless defined $helper{ $c->{callee} } && defined $c->{fid};
    my $key = $c->{args}[ $helper{ $c->{callee} } ] or next;
    next unless @$key == 1 && $key->[0]{t} eq 'id';
    my @p = @{ $params{ $c->{fid} } };
    for my $j (0 .. $#p) {
      next unless $p[$j] eq $key->[0]{v};
      (my $name = $funcname{ $c->{fid} }) =~ s/.*:://;
      next if defined $helper{$name};
      $helper{$name} = $j;
      $grown = 1;
    }
  }
}

for my $c (@calls) {
  next unless defined $helper{ $c->{callee} };
  my $key = $c->{args}[ $helper{ $c->{callee} } ] or next;
  # A declaration or definition of a helper ("const char* key"), not a call.
  next if @$key >= 2 && $key->[-1]{t} eq 'id' && ($key->[-2]{t} eq 'id' || ($key->[-2]{t} eq 'p' && $key->[-2]{v} =~ /^[*&]$/));
  my $func = defined $c->{fid} ? $funcname{ $c->{fid} } : '-';
  my $where = "$c->{file}\t$c->{line}\t$func";
  if (@$key == 1 && $key->[0]{t} eq 'str') {
    print "$where\t$key->[0]{v}\n";
    next;
  }
  my $first = $key->[0];
  if ($first && $first->{t} eq 'id' && (@$key == 1 || (@$key == 2 && $key->[1]{t} eq 'bracket'))) {
    my $fid = $c->{fid};
    next if @$key == 1 && defined $fid && grep { $_ eq $first->{v} } @{ $params{$fid} };  # a helper's own key
    my $list = (defined $fid && $lists{$fid}{ $first->{v} }) || $lists{file}{ $first->{v} };
    if ($list) {
      print "$where\t$_\n" for @$list;
      next;
    }
  }
  my $text = join(' ', map { $_->{t} eq 'str' ? "\"$_->{v}\"" : $_->{t} eq 'id' || $_->{t} eq 'p' ? $_->{v} : "($_->{t})" } @$key);
  print "$where\t?\t$text\n";
}
