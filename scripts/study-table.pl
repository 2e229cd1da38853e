#!/usr/bin/perl
# The parameter table of a study, checked and turned into the study's job
# list (study.sh runs it before any job starts):
#   perl study-table.pl [--study DIR [--grid] [--input ROLE=PATH]...]
#                       PROGRAM TABLE OUT BIM EVENT EDP BETA AN AP BN
# TABLE is CSV (RFC 4180: fields in double quotes may hold commas and
# doubled quotes; a leading UTF-8 byte-order mark is dropped); its header names
# what varies, one column each:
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
# kind; no tab or line break), no two rows alike (in value: 1 and 1.0 are
# one number) and no two of one folder; no job named as a file of the study
# folder. With --study DIR (the study folder) the paths are checked too: what the study reads (TABLE, BIM,
# EVENT, EDP and each --input PATH, ROLE naming it in messages) is not DIR,
# not a file the study writes in DIR (TABLE may be DIR/table.csv, written
# again with its own bytes), not a job folder nor in one; no two jobs share
# a folder and none is or holds DIR. Paths are compared as canonical paths
# and by device and inode. --grid: TABLE is the grid's, written by study.sh,
# not checked, and messages name the jobs by their folders, not by rows.
# Errors go to standard error as "PROGRAM: error: TABLE: row N: ..."
# (the first twenty; a path's own error as "PROGRAM: error: PATH: ..."),
# and the exit status is 255.
# Written: OUT/jobs.txt.tmp, one tab-separated line per job (header
# "# folder nL nH beta An Ap Bn" and the other columns of the table in their
# order; folder relative to OUT: the name, or jobs/<group>/<name> with 100
# jobs per group in a study of more than 100) and OUT/columns.json.tmp, the
# document columns: their field in the line, document, path and whether the
# cell is text (a string member) or JSON.
use strict;
use warnings;
use JSON::PP;

my $usage = "usage: study-table.pl [--study DIR [--grid] [--input ROLE=PATH]...] PROGRAM TABLE OUT BIM EVENT EDP "
  . "BETA AN AP BN\n";
my ($study, $grid_given, @inputs);
while (@ARGV && $ARGV[0] =~ /^--/) {
  my $option = shift @ARGV;
  if ($option eq '--study' && @ARGV) { $study = shift @ARGV; }
  elsif ($option eq '--grid') { $grid_given = 1; }
  elsif ($option eq '--input' && @ARGV && $ARGV[0] =~ /^([^=]+)=(.+)$/s) { push @inputs, [$1, $2]; shift @ARGV; }
  else { die $usage; }
}
my ($program, $table, $out, $bim, $event, $edp, @concrete) = @ARGV;
die $usage unless @concrete == 4 && (defined $study || !$grid_given && !@inputs);
my @errors;
sub error { push @errors, "$program: error: $table: $_[0]"; }
# An error of no row of the table: PROGRAM: error: TEXT.
sub problem { push @errors, "$program: error: $_[0]"; }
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

# The paths of a study (with --study DIR): what it reads (the table, the
# documents, the programs, the --input files) must not be what it writes,
# its own files in DIR and the job folders, where a job removes and writes
# its outputs; nor may two jobs share a folder. "The same" is by canonical
# path (symbolic links, . and .. resolved, as realpath -m does) and, for
# what exists, by device and inode, which also sees one folder through a
# bind mount or a name that differs in case only.

# A name the study writes in its folder (study.sh, GNU parallel's log,
# study-summary.sh).
sub study_file {
  my ($name) = @_;
  return $name eq "study.lock" || $name =~ /^(?:table\.csv|jobs\.txt|columns\.json|study\.env|run\.txt)(?:\.tmp)?$/
    || $name =~ /^(?:joblog\.txt|summary\.csv|summary\.svg)$/ || $name =~ /^summary\.(?:csv|svg)\.tmp\.[0-9]+$/;
}
my @study_files = qw(table.csv table.csv.tmp jobs.txt jobs.txt.tmp columns.json columns.json.tmp study.env
  study.env.tmp run.txt run.txt.tmp joblog.txt summary.csv summary.svg study.lock);

# The canonical form of PATH (absolute; or relative to BASE, a canonical
# folder): each symbolic link replaced by its target, . and .. taken away;
# the part that does not exist is kept as it is written.
sub canonical {
  my ($path, $base) = @_;
  my @todo = grep { $_ ne '' } split m{/}, $path;
  my $done = defined $base && $base ne '/' ? $base : '';
  my $links = 0;
  while (@todo) {
    my $c = shift @todo;
    next if $c eq '.';
    if ($c eq '..') { $done =~ s{/[^/]*$}{}; next; }
    my $next = "$done/$c";
    if (-l $next && $links++ < 40) {
      my $target = readlink $next;
      if (defined $target) {
        unshift @todo, grep { $_ ne '' } split m{/}, $target;
        $done = '' if $target =~ m{^/};
        next;
      }
    }
    $done = $next;
  }
  return $done eq '' ? '/' : $done;
}

# Device and inode of what PATH names, or undef when it does not exist.
sub identity {
  my @s = stat $_[0];
  return @s ? "$s[0]:$s[1]" : undef;
}

# PATH (canonical) and the folders that hold it, nearest first.
sub ancestors {
  my ($path) = @_;
  my @all = ($path);
  while ($path ne '/') {
    $path =~ s{/[^/]*$}{};
    $path = '/' if $path eq '';
    push @all, $path;
  }
  return @all;
}

# What the study reads, checked against its folder and its own files before
# the table is read: [role, path as given, canonical path, identity].
my (@reads, $study_canon, $study_id);
if (defined $study) {
  $study =~ s{(?<=.)/+\z}{};
  $study_canon = canonical($study);
  $study_id = identity($study_canon);
  my %own;
  for my $name (@study_files) {
    my $id = identity("$study_canon/$name");
    $own{$id} = $name if defined $id;
  }
  for my $read ($grid_given ? () : (['the table', $table]), ['BIM', $bim], ['EVENT', $event], ['EDP', $edp], @inputs) {
    my ($role, $path) = @$read;
    my $c = canonical($path);
    my $id = identity($c);
    push @reads, [$role, $path, $c, $id];
    if ($c eq $study_canon || defined $id && defined $study_id && $id eq $study_id) {
      problem("$study: the study folder is $role $path");
      next;
    }
    my ($dir, $name) = $c =~ m{^(.*)/([^/]*)$};
    $dir = '/' if $dir eq '';
    my $file = defined $id && exists $own{$id} ? $own{$id} : $dir eq $study_canon && study_file($name) ? $name : undef;
    # The table may be the study's own table.csv: it is written again with
    # the same bytes.
    next unless defined $file && !($role eq 'the table' && $file eq 'table.csv');
    problem("$path: $role is $study/$file, a file of the study folder that the study writes");
  }
  finish();
}

my $number = qr/^-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?$/;
# A cell as the rows are compared: a number of a numeric column by its
# value, anything else by its text.
sub same_value {
  my ($column, $cell) = @_;
  my $numeric = $column->{kind} ne 'job' && ($column->{kind} ne 'document' || $column->{member} eq 'number');
  return $cell unless $numeric && $cell =~ /^-?[0-9]+(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?$/;
  my $v = $cell + 0;
  return sprintf('%.17g', $v == 0 ? 0 : $v);
}
my $integer = qr/^-?[0-9]+$/;
my %documents = (BIM => $bim, EVENT => $event, EDP => $edp);
my %parsed;
my $json = JSON::PP->new->allow_nonref;

# A byte-order mark (as spreadsheets write UTF-8 CSV) is no part of the
# first column's name.
my $text = slurp($table);
$text =~ s/\A\xEF\xBB\xBF//;
my ($rows, $lines) = records($text);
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
          . "study.env, run.txt, joblog.txt, summary.csv, summary.svg, study.lock)");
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
  # Two rows alike are alike in value: 1, 1.0 and 1e0 are one number.
  my $same = join("\t", map { $_->{name} eq 'job' ? () : same_value($_, $cells[$_->{index}]) } @columns);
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
  push @jobs, [$name, \%job, \@cells, $row];
}
finish();

# The job folders, relative to OUT.
my $nested = @jobs > 100;
my @folders = map { $nested ? sprintf('jobs/%04d/%s', int($_ / 100), $jobs[$_][0]) : $jobs[$_][0] } 0 .. $#jobs;

# With --study: no two jobs of one folder, none that holds the study folder,
# and nothing the study reads in a job folder or one itself.
if (defined $study) {
  my (%by_canon, %by_id, @jobdirs);
  my %holds_study = map { $_ => 1 } ancestors($study_canon);
  my %holds_study_id = map { my $id = identity($_); defined $id ? ($id => 1) : () } ancestors($study_canon);
  for my $i (0 .. $#jobs) {
    my ($name, $job, $cells, $row) = @{$jobs[$i]};
    my $j = {path => "$study/$folders[$i]", canon => canonical($folders[$i], $study_canon),
      label => $grid_given ? "job $name" : "row $row"};
    $j->{where} = $grid_given ? $j->{label} : "$table: row $row" . (defined $job->{job} ? ", column 'job'" : '');
    $j->{id} = identity($j->{canon});
    my $other = $by_canon{$j->{canon}} // (defined $j->{id} ? $by_id{$j->{id}} : undef);
    if ($other) {
      problem("$j->{where}: job folder $j->{path} is also that of $other->{label}, $other->{path}");
      next;
    }
    if ($j->{canon} eq $study_canon || defined $j->{id} && defined $study_id && $j->{id} eq $study_id) {
      problem("$j->{where}: job folder $j->{path} is the study folder $study");
      next;
    }
    if ($holds_study{$j->{canon}} || defined $j->{id} && $holds_study_id{$j->{id}}) {
      problem("$j->{where}: job folder $j->{path} is $j->{canon}, which holds the study folder $study");
      next;
    }
    $by_canon{$j->{canon}} = $j;
    $by_id{$j->{id}} = $j if defined $j->{id};
  }
  for my $read (@reads) {
    my ($role, $path, $c, $id) = @$read;
    for my $folder (ancestors($c)) {
      my $folder_id = $folder eq $c ? $id : identity($folder);
      my $j = $by_canon{$folder} // (defined $folder_id ? $by_id{$folder_id} : undef);
      next unless $j;
      problem("$j->{where}: job folder $j->{path} " . ($folder eq $c ? 'is' : 'holds') . " $role $path");
      last;
    }
  }
  finish();
}

# What a BIM column changes that other members hang on. A row that changes
# a wall's thickness or its place (a section, the walls, the column lines,
# the floors) moves GeneralInformation.volume, the walls' concrete volume
# that the self-weight comes from and that wallscript holds to the mesh, by
# the volume the change adds or takes away (length between column lines x
# height between floors x section thickness, over the walls). A row that
# changes a concrete's fpc moves its E to 57000 sqrt(fpc in psi) psi, the
# modulus of the example building (57 sqrt(1000 fpc) ksi, kip-inch-second).
# Neither when the row gives the member itself (a cell of its column, or of
# one that holds it). The value goes into the member's own column when the
# table has one, else into a field of its own at the end of the jobs.txt
# line, headed by the member's column name and empty in the rows that leave
# it.
my @bim_columns = grep { $_->{kind} eq 'document' && $_->{document} eq 'bim' } @columns;
sub deep_copy { return $json->decode($json->encode($_[0])); }
sub set_member {
  my ($doc, $path, $value) = @_;
  my $ref = \$doc;
  for my $k (@$path) { $ref = ref $$ref eq 'ARRAY' ? \$$ref->[$k] : \$$ref->{$k}; }
  $$ref = $value;
  return $doc;
}
sub number_at { my $m = member(@_); return defined $m && kind($$m) eq 'number' ? $$m : undef; }
sub column_name { my $n = join('', map { /^[0-9]+$/ ? "[$_]" : ".$_" } @_); $n =~ s/^\.//; return "BIM:$n"; }
# The walls' concrete volume of a BIM document, or (undef, why not).
sub walls_volume {
  my ($doc) = @_;
  my (%thickness, %place, %elevation);
  my $list = sub { my $v = member($doc, [@_]); return defined $v && ref $$v eq 'ARRAY' ? @{$$v} : (); };
  my $text = sub { return defined $_[0] && !ref $_[0] ? $_[0] : undef; };
  for my $s ($list->(qw(StructuralInformation properties wallsections))) {
    next unless ref $s eq 'HASH' && defined $text->($s->{name}) && !exists $thickness{$s->{name}};
    $thickness{$s->{name}} = kind($s->{thickness}) eq 'number' ? $s->{thickness} : undef;
  }
  for my $c ($list->(qw(StructuralInformation layout clines))) {
    next unless ref $c eq 'HASH' && defined $text->($c->{name}) && ref $c->{location} eq 'ARRAY';
    $place{$c->{name}} //= [map { kind($_) eq 'number' ? $_ : 0 } @{$c->{location}}[0, 1]];
  }
  for my $f ($list->(qw(StructuralInformation layout floors))) {
    next unless ref $f eq 'HASH' && defined $text->($f->{name}) && kind($f->{elevation}) eq 'number';
    $elevation{$f->{name}} //= $f->{elevation};
  }
  my $volume = 0;
  for my $w ($list->(qw(StructuralInformation geometry walls))) {
    next unless ref $w eq 'HASH';
    my $name = defined $text->($w->{name}) ? "wall '$w->{name}'" : 'a wall';
    my @segments = ref $w->{segment} eq 'ARRAY' ? @{$w->{segment}} : ();
    my $section = @segments && ref $segments[-1] eq 'HASH' ? $text->($segments[-1]{section}) : undef;
    return (undef, "$name has no section") unless defined $section;
    return (undef, "$name: section '$section' has no number for its thickness") unless defined $thickness{$section};
    my ($c, $f) = map { ref $w->{$_} eq 'ARRAY' ? $w->{$_} : [] } qw(cline floor);
    my @at = map { defined $text->($_) ? $place{$_} : undef } @$c[0, 1];
    return (undef, "$name: a column line of it is not in the layout") if grep { !defined } @at;
    my @z = map { defined $text->($_) ? $elevation{$_} : undef } @$f[0, 1];
    return (undef, "$name: a floor of it is not in the layout") if grep { !defined } @z;
    my ($dx, $dy) = ($at[1][0] - $at[0][0], $at[1][1] - $at[0][1]);
    $volume += $thickness{$section} * sqrt($dx * $dx + $dy * $dy) * abs($z[1] - $z[0]);
  }
  return ($volume);
}
my (@derived, %derived_of, %filled);
if (@bim_columns) {
  my $bim_doc = $parsed{BIM};
  my ($doc_volume, $doc_why) = walls_volume($bim_doc);
  my $materials = member($bim_doc, [qw(StructuralInformation properties materials)]);
  my @materials = defined $materials && ref $$materials eq 'ARRAY' ? @{$$materials} : ();
  my %column_of = map { join("\x00", @{$_->{path}}) => $_ } @bim_columns;
  for my $i (0 .. $#jobs) {
    my (undef, undef, $cells, $row) = @{$jobs[$i]};
    my @set = grep { $cells->[$_->{index}] ne '' } @bim_columns;
    next unless @set;
    my $doc = deep_copy($bim_doc);
    for my $c (@set) {
      my $cell = $cells->[$c->{index}];
      $doc = set_member($doc, $c->{path}, $c->{member} eq 'string' ? $cell : $json->decode($cell));
    }
    my %given = map { join("\x00", @{$_->{path}}) => 1 } @set;
    my $given = sub { my @p = @_; return grep { $given{join("\x00", @p[0 .. $_])} } 0 .. $#p; };
    # put(PATH, VALUE): the member at PATH of the job's BIM document.
    my $put = sub {
      my ($path, $value) = @_;
      my $key = join("\x00", @$path);
      $value = 0 + sprintf('%.12g', $value);
      if (my $c = $column_of{$key}) { $filled{$i}{$c->{index}} = $value; return; }
      unless ($derived_of{$key}) {
        $derived_of{$key} = {name => column_name(@$path), kind => 'derived', document => 'bim', path => [@$path],
          member => 'number'};
        push @derived, $derived_of{$key};
      }
      $derived_of{$key}{cells}{$i} = $value;
    };
    unless ($given->(qw(GeneralInformation volume))) {
      my ($volume, $why) = walls_volume($doc);
      if (!defined $volume) {
        error("row $row: the walls' concrete volume cannot be worked out ($why), so GeneralInformation.volume "
          . "cannot follow the row: give it a column") unless !defined $doc_volume && $why eq $doc_why;
      } elsif (!defined $doc_volume) {
        error("row $row: the walls' concrete volume of $bim cannot be worked out ($doc_why), so "
          . "GeneralInformation.volume cannot follow the row: give it a column");
      } elsif (abs($volume - $doc_volume) > 1e-9 * abs($doc_volume)) {
        my $old = number_at($bim_doc, [qw(GeneralInformation volume)]);
        if (defined $old) { $put->([qw(GeneralInformation volume)], $old + $volume - $doc_volume); }
        else {
          error("row $row: the row changes the walls' concrete volume, but $bim has no number at "
            . "GeneralInformation.volume to move with it: give it a column");
        }
      }
    }
    for my $m (0 .. $#materials) {
      my @at = (qw(StructuralInformation properties materials), $m);
      my $was = $materials[$m];
      next unless ref $was eq 'HASH' && defined $was->{type} && !ref $was->{type} && $was->{type} eq 'concrete';
      my ($before, $after) = (number_at($bim_doc, [@at, 'fpc']), number_at($doc, [@at, 'fpc']));
      next if !defined $before && !defined $after || defined $before && defined $after && $before == $after;
      next if $given->(@at, 'E');
      if (!defined $after || $after <= 0) {
        error("row $row: the concrete materials[$m] has no positive fpc to work out its E from "
          . "(57000 sqrt(fpc in psi) psi): give E a column");
        next;
      }
      $put->([@at, 'E'], 57 * sqrt(1000 * $after));
    }
  }
  finish();
}

my @extra = ((grep { $_->{kind} eq 'scale' || $_->{kind} eq 'document' } @columns), @derived);
open(my $list, '>', "$out/jobs.txt.tmp") or do { error("$out/jobs.txt.tmp: cannot be written: $!"); finish(); };
print $list join("\t", '# folder', qw(nL nH beta An Ap Bn), map { $_->{name} } @extra), "\n";
for my $i (0 .. $#jobs) {
  my (undef, $job, $cells) = @{$jobs[$i]};
  print $list join("\t", $folders[$i], @$job{qw(nL nH beta An Ap Bn)},
    map { $_->{kind} eq 'derived' ? $_->{cells}{$i} // ''
      : $_->{kind} eq 'scale' && $cells->[$_->{index}] eq '' ? 1 : $filled{$i}{$_->{index}} // $cells->[$_->{index}] }
    @extra), "\n";
}
close $list or do { error("$out/jobs.txt.tmp: cannot be written: $!"); finish(); };
my @described;
for my $f (0 .. $#extra) {
  my $c = $extra[$f];
  next unless $c->{kind} eq 'document' || $c->{kind} eq 'derived';
  push @described, {column => $c->{name}, field => 7 + $f, document => $c->{document}, path => $c->{path},
    text => $c->{member} eq 'string' ? JSON::PP::true : JSON::PP::false};
}
open(my $cols, '>', "$out/columns.json.tmp") or do { error("$out/columns.json.tmp: cannot be written"); finish(); };
print $cols JSON::PP->new->canonical->encode(\@described), "\n";
close $cols or do { error("$out/columns.json.tmp: cannot be written"); finish(); };
exit 0;
