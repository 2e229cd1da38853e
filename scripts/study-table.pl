#!/usr/bin/perl
# The parameter table of a study, checked and turned into the study's job
# list (study.sh runs it before any job starts):
#   perl study-table.pl PROGRAM TABLE OUT BIM EVENT EDP BETA AN AP BN
# TABLE is CSV (RFC 4180: fields in double quotes may hold commas and
# doubled quotes); its header names what varies, one column each:
#   job               the job's folder name (default nL<nL>_nH<nH> for a table
#                     of nL and nH only, else job<row>, the row from 1)
#   nL, nH            wallmesh's web columns and rows (decimal integers; 0:
#                     automatic; default 0)
#   beta, An, Ap, Bn  the concrete parameters (numbers; default BETA AN AP BN)
#   scale             a factor on every value of the events' PathValue series
#                     (a number; default 1)
#   BIM:<path>, EVENT:<path>, EDP:<path>
#                     a member of that document by its JSON path, as in
#                     BIM:StructuralInformation.properties.materials[0].fpc;
#                     the cell replaces its value: a number for a number, true
#                     or false for a boolean, JSON text of the same kind for an
#                     array or object, any text for a string
# An empty cell keeps the default, or the document's value. Every row is a
# job. Checked before anything is written: the columns (known, named once,
# their paths naming a member of the study's document), every cell (its
# kind; no tab or line break), no two rows alike and no two of one folder;
# no job named as a file of the study folder.
# Errors go to standard error as "PROGRAM: error: TABLE: row N: ..."
# (the first twenty), and the exit status is 255.
# Written: OUT/jobs.txt.tmp, one tab-separated line per job (header
# "# folder nL nH beta An Ap Bn" and the other columns of the table in their
# order; folder relative to OUT: the name, or jobs/<group>/<name> with 100
# jobs per group in a study of more than 100) and OUT/columns.json.tmp, the
# document columns: their field in the line, document, path and whether the
# cell is text (a string member) or JSON.
use strict;
use warnings;
use JSON::PP;

my ($program, $table, $out, $bim, $event, $edp, @concrete) = @ARGV;
die "usage: study-table.pl PROGRAM TABLE OUT BIM EVENT EDP BETA AN AP BN\n" unless @concrete == 4;
my @errors;
sub error { push @errors, "$program: error: $table: $_[0]"; }
sub finish {
  return unless @errors;
  my $n = @errors;
  print STDERR "$_\n" for @errors[0 .. ($n > 20 ? 19 : $n - 1)];
  print STDERR "$program: error: $table: ... and " . ($n - 20) . " more errors\n" if $n > 20;
  exit 255;
}

# The records of a CSV text: arrays of fields, with the line each starts on.
sub records {
  my ($text) = @_;
  my (@rows, @lines, @fields, $field, $quoted, $line, $start);
  $text =~ s/\r\n/\n/g;
  $text .= "\n" unless $text =~ /\n\z/;
  ($field, $quoted, $line, $start) = ('', 0, 1, 1);
  my $i = 0;
  my $n = length $text;
  while ($i < $n) {
    my $c = substr($text, $i++, 1);
    if ($quoted) {
      if ($c eq '"') {
        if ($i < $n && substr($text, $i, 1) eq '"') { $field .= '"'; $i++; }
        else { $quoted = 0; }
      } else {
        $line++ if $c eq "\n";
        $field .= $c;
      }
    } elsif ($c eq '"' && $field eq '') {
      $quoted = 1;
    } elsif ($c eq ',') {
      push @fields, $field;
      $field = '';
    } elsif ($c eq "\n") {
      push @fields, $field;
      if (!(@fields == 1 && $fields[0] eq '')) { push @rows, [@fields]; push @lines, $start; }
      @fields = ();
      $field = '';
      $start = ++$line;
    } else {
      $field .= $c;
    }
  }
  error("line $start: a quoted field without its closing quote") if $quoted;
  return (\@rows, \@lines);
}

sub slurp {
  my ($file) = @_;
  open(my $f, '<', $file) or do { error("cannot be read: $!"); finish(); };
  local $/;
  my $text = <$f>;
  close $f;
  return $text;
}

# A JSON path as the columns give it, a.b[0].c, as the keys and indices
# of jq's setpath; undef when it is not one.
sub path_of {
  my ($text) = @_;
  my @path;
  my $rest = $text;
  while (length $rest) {
    if ($rest =~ s/^\[(0|[1-9][0-9]*)\]//) { push @path, 0 + $1; }
    elsif (@path && $rest =~ s/^\.([^.\[\]]+)//) { push @path, $1; }
    elsif (!@path && $rest =~ s/^([^.\[\]]+)//) { push @path, $1; }
    else { return undef; }
  }
  return @path ? \@path : undef;
}

# The member a path names in a document, or undef.
sub member {
  my ($doc, $path) = @_;
  my $v = $doc;
  for my $k (@$path) {
    if ($k =~ /^[0-9]+$/ && ref $v eq 'ARRAY') {
      return undef if $k >= @$v;
      $v = $v->[$k];
    } elsif (ref $v eq 'HASH' && exists $v->{$k}) {
      $v = $v->{$k};
    } else {
      return undef;
    }
  }
  return \$v;
}

sub kind {
  my ($v) = @_;
  return 'null' unless defined $v;
  return ref $v eq 'HASH' ? 'object' : 'array' if ref $v eq 'HASH' || ref $v eq 'ARRAY';
  return 'boolean' if JSON::PP::is_bool($v);
  my $b = B::svref_2object(\$v);
  return ($b->FLAGS & (B::SVp_IOK() | B::SVp_NOK())) && !($b->FLAGS & B::SVp_POK()) ? 'number' : 'string';
}
use B ();

# A name the study writes in its folder (study.sh, GNU parallel's log,
# study-summary.sh).
sub study_file {
  my ($name) = @_;
  return $name =~ /^(?:table\.csv|jobs\.txt|columns\.json|study\.env|run\.txt)(?:\.tmp)?$/
    || $name =~ /^(?:joblog\.txt|summary\.csv|summary\.svg)$/ || $name =~ /^summary\.(?:csv|svg)\.tmp\.[0-9]+$/;
}

my $number = qr/^-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?$/;
my $integer = qr/^-?[0-9]+$/;
my %documents = (BIM => $bim, EVENT => $event, EDP => $edp);
my %parsed;
my $json = JSON::PP->new->allow_nonref;

my ($rows, $lines) = records(slurp($table));
finish();
error("no header line") unless @$rows;
finish();
my @header = @{shift @$rows};
shift @$lines;
error("no job: the table has a header only") unless @$rows;
my (%seen, @columns);
my %fixed = map { $_ => 1 } qw(job nL nH beta An Ap Bn scale);
for my $c (0 .. $#header) {
  my $name = $header[$c];
  my $column = {name => $name, index => $c};
  if ($seen{$name}++) {
    error("header: column '$name' is named twice");
  } elsif ($fixed{$name}) {
    $column->{kind} = $name;
  } elsif ($name =~ /^(BIM|EVENT|EDP):(.*)$/s) {
    my ($doc, $text) = ($1, $2);
    my $path = path_of($text);
    if (!defined $path) {
      error("header: column '$name': '$text' is no JSON path (keys and [indices], as in a.b[0].c)");
    } else {
      $parsed{$doc} //= eval { $json->decode(slurp($documents{$doc})) };
      if (!defined $parsed{$doc}) {
        error("header: column '$name': $documents{$doc} is no JSON document");
      } elsif (my $m = member($parsed{$doc}, $path)) {
        $column->{kind} = 'document';
        $column->{document} = lc $doc;
        $column->{path} = $path;
        $column->{member} = kind($$m);
      } else {
        error("header: column '$name': $documents{$doc} has no member $text");
      }
    }
  } else {
    error("header: column '$name' is not known (job, nL, nH, beta, An, Ap, Bn, scale, BIM:<path>, "
      . "EVENT:<path>, EDP:<path>)");
  }
  push @columns, $column;
}
finish();

# The cells, checked; the rows as jobs.
my %names = map { $_->{name} => $_ } @columns;
my $grid = !grep { $_->{name} ne 'nL' && $_->{name} ne 'nH' } @columns;
my $width = length scalar @$rows;
$width = 4 if $width < 4;
my (@jobs, %rowof, %folderof);
for my $r (0 .. $#$rows) {
  my $row = $r + 1;
  my @cells = @{$rows->[$r]};
  if (@cells != @header) {
    error("row $row (line $lines->[$r]): " . scalar(@cells) . " fields, the header has " . scalar(@header));
    next;
  }
  my %job = (nL => 0, nH => 0, beta => $concrete[0], An => $concrete[1], Ap => $concrete[2], Bn => $concrete[3]);
  my $bad = 0;
  for my $column (@columns) {
    my $cell = $cells[$column->{index}];
    my $where = "row $row, column '$column->{name}'";
    if ($cell =~ /[\t\n\r]/) { error("$where: a tab or line break in the value"); $bad = 1; next; }
    next if $cell eq '';
    my $k = $column->{kind};
    if ($k eq 'job') {
      if ($cell !~ /^[A-Za-z0-9][A-Za-z0-9._+-]{0,99}$/ || $cell eq 'jobs' || $cell eq 'slurm') {
        error("$where: '$cell' is no folder name (letters, digits, . _ + -; not 'jobs' or 'slurm')");
        $bad = 1;
      } elsif (study_file($cell)) {
        error("$where: '$cell' is the name of a file of the study folder (table.csv, jobs.txt, columns.json, "
          . "study.env, run.txt, joblog.txt, summary.csv, summary.svg)");
        $bad = 1;
      }
    } elsif ($k eq 'nL' || $k eq 'nH') {
      if ($cell !~ $integer) { error("$where: '$cell' is no decimal integer"); $bad = 1; }
    } elsif ($k ne 'document') {
      if ($cell !~ $number) { error("$where: '$cell' is no number"); $bad = 1; }
    } else {
      my $m = $column->{member};
      if ($m eq 'string') { next; }
      my $v = eval { $json->decode($cell) };
      my $got = $@ ? 'text' : kind($v);
      if ($m eq 'number' ? $cell !~ $number : $got ne $m) {
        error("$where: '$cell' is no $m, as the member is");
        $bad = 1;
      }
    }
    $job{$k eq 'document' ? $column->{name} : $k} = $cell;
  }
  next if $bad;
  my $same = join("\t", map { $_->{name} eq 'job' ? () : $cells[$_->{index}] } @columns);
  if (exists $rowof{$same}) {
    error("row $row: the same values as row $rowof{$same}");
    next;
  }
  $rowof{$same} = $row;
  my $name = $job{job} // ($grid ? "nL$job{nL}_nH$job{nH}" : sprintf("job%0${width}d", $row));
  if (exists $folderof{$name}) {
    error("row $row: job folder '$name' is also that of row $folderof{$name}");
    next;
  }
  $folderof{$name} = $row;
  push @jobs, [$name, \%job, \@cells];
}
finish();

my $nested = @jobs > 100;
my @extra = grep { $_->{kind} eq 'scale' || $_->{kind} eq 'document' } @columns;
open(my $list, '>', "$out/jobs.txt.tmp") or do { error("$out/jobs.txt.tmp: cannot be written: $!"); finish(); };
print $list join("\t", '# folder', qw(nL nH beta An Ap Bn), map { $_->{name} } @extra), "\n";
for my $i (0 .. $#jobs) {
  my ($name, $job, $cells) = @{$jobs[$i]};
  my $folder = $nested ? sprintf('jobs/%04d/%s', int($i / 100), $name) : $name;
  print $list join("\t", $folder, @$job{qw(nL nH beta An Ap Bn)},
    map { $_->{kind} eq 'scale' && $cells->[$_->{index}] eq '' ? 1 : $cells->[$_->{index}] } @extra), "\n";
}
close $list or do { error("$out/jobs.txt.tmp: cannot be written: $!"); finish(); };
my @described;
for my $f (0 .. $#extra) {
  my $c = $extra[$f];
  next unless $c->{kind} eq 'document';
  push @described, {column => $c->{name}, field => 7 + $f, document => $c->{document}, path => $c->{path},
    text => $c->{member} eq 'string' ? JSON::PP::true : JSON::PP::false};
}
open(my $cols, '>', "$out/columns.json.tmp") or do { error("$out/columns.json.tmp: cannot be written"); finish(); };
print $cols JSON::PP->new->canonical->encode(\@described), "\n";
close $cols or do { error("$out/columns.json.tmp: cannot be written"); finish(); };
exit 0;
