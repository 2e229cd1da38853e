# Tcl stand-in of the OpenSees commands that the beam-column scripts of
# wallscript use. Each command checks its words and the tags it refers to
# and records what was defined; a tag that is used before it is defined, a
# wrong word count or a number that is not a number is a Tcl error. Commands
# the stand-in does not have (metaData among them) fail as in OpenSees:
# "invalid command name".
#
#   tclsh standin_beamcolumn.tcl script.tcl    (run from the script's directory)
#
# Exit status 0 when the script ran to its end or to "exit 0", 1 on any error.

namespace eval ::standin {
  variable ndm 0
  variable ndf 0
  variable section ""   ;# fiber section whose body is being read
  variable pattern ""   ;# load pattern whose body is being read
  variable integrator {}
  variable log {}
  foreach registry {nodes materials sections transfs elements patterns disp} {
    variable $registry
    array set $registry {}
  }
}

proc ::standin::fail {message} { return -code error "standin: $message" }

proc ::standin::need {kind registry tag} {
  upvar #0 ::standin::$registry defined
  if {![info exists defined($tag)]} { fail "$kind $tag is referred to but not defined" }
}

proc ::standin::define {kind registry tag} {
  upvar #0 ::standin::$registry defined
  if {![string is integer -strict $tag] && ![regexp {^[A-Za-z0-9_.+-]+$} $tag]} { fail "bad $kind tag \"$tag\"" }
  if {[info exists defined($tag)]} { fail "$kind $tag defined twice" }
  set defined($tag) 1
}

proc ::standin::numbers {what args} {
  foreach v $args {
    if {![string is double -strict $v]} { fail "$what: \"$v\" is not a number" }
  }
}

proc ::standin::words {what list count} {
  if {[llength $list] != $count} { fail "$what: expected $count words, got [llength $list]: $list" }
}

proc ::standin::record {args} { lappend ::standin::log $args }

# ---- model and geometry ----------------------------------------------------

proc model {builder args} {
  if {$builder ne "BasicBuilder"} { ::standin::fail "model: unknown builder $builder" }
  array set opt $args
  if {![info exists opt(-ndm)] || ![info exists opt(-ndf)] || [llength $args] != 4} {
    ::standin::fail "model: expected -ndm n -ndf n"
  }
  set ::standin::ndm $opt(-ndm)
  set ::standin::ndf $opt(-ndf)
}

proc node {tag args} {
  if {$::standin::ndm == 0} { ::standin::fail "node $tag before model" }
  ::standin::words "node $tag" $args $::standin::ndm
  ::standin::numbers "node $tag" {*}$args
  ::standin::define node nodes $tag
  for {set dof 1} {$dof <= $::standin::ndf} {incr dof} { set ::standin::disp($tag,$dof) 0.0 }
}

proc fix {tag args} {
  ::standin::need node nodes $tag
  ::standin::words "fix $tag" $args $::standin::ndf
  foreach f $args {
    if {$f ni {0 1}} { ::standin::fail "fix $tag: flag $f" }
  }
}

proc section {type tag args} {
  switch -- $type {
    fiberSec {
      ::standin::words "section fiberSec $tag" $args 1
      ::standin::define section sections $tag
      set ::standin::section $tag
      set patches [llength $::standin::log]
      uplevel #0 [lindex $args 0]
      set ::standin::section ""
      if {[llength $::standin::log] == $patches} { ::standin::fail "section fiberSec $tag has no patch" }
    }
    Aggregator {
      # section Aggregator tag mat dof ... -section tag
      if {[llength $args] != 4 || [lindex $args 2] ne "-section"} {
        ::standin::fail "section Aggregator $tag: expected mat dof -section sec"
      }
      lassign $args mat dof - inner
      ::standin::need material materials $mat
      if {$dof ni {P Vy Mz}} { ::standin::fail "section Aggregator $tag: dof $dof" }
      ::standin::need section sections $inner
      ::standin::define section sections $tag
    }
    default { ::standin::fail "section: unknown type $type" }
  }
}

proc patch {type mat ny nz args} {
  if {$::standin::section eq ""} { ::standin::fail "patch outside a fiber section" }
  if {$type ne "rect"} { ::standin::fail "patch: unknown type $type" }
  ::standin::need material materials $mat
  ::standin::words "patch rect $mat" $args 4
  ::standin::numbers "patch rect $mat" $ny $nz {*}$args
  lassign $args yI zI yJ zJ
  if {!($yI < $yJ && $zI < $zJ)} { ::standin::fail "patch rect $mat: corners $args are not ordered" }
  ::standin::record patch $mat
}

proc geomTransf {type tag} {
  if {$type ni {Linear PDelta Corotational}} { ::standin::fail "geomTransf: unknown type $type" }
  ::standin::define transformation transfs $tag
}

proc element {type tag args} {
  switch -- $type {
    forceBeamColumn {
      # element forceBeamColumn tag i j n -sections s1 .. sn transf -iter max tol
      lassign $args i j n flag
      if {$flag ne "-sections" || ![string is integer -strict $n]} {
        ::standin::fail "element forceBeamColumn $tag: expected i j n -sections"
      }
      set rest [lrange $args 4 end]
      ::standin::words "element forceBeamColumn $tag" $rest [expr {$n + 4}]
      foreach sec [lrange $rest 0 [expr {$n - 1}]] { ::standin::need section sections $sec }
      lassign [lrange $rest $n end] transf iter maxIter tol
      ::standin::need transformation transfs $transf
      if {$iter ne "-iter"} { ::standin::fail "element forceBeamColumn $tag: expected -iter" }
      ::standin::numbers "element forceBeamColumn $tag" $maxIter $tol
    }
    zeroLength {
      ::standin::words "element zeroLength $tag" $args 6
      lassign $args i j matFlag mat dirFlag dir
      if {$matFlag ne "-mat" || $dirFlag ne "-dir" || $dir ni {1 2 3 4 5 6}} {
        ::standin::fail "element zeroLength $tag: expected i j -mat m -dir d"
      }
      ::standin::need material materials $mat
    }
    default { ::standin::fail "element: unknown type $type" }
  }
  ::standin::need node nodes $i
  ::standin::need node nodes $j
  ::standin::define element elements $tag
}

proc uniaxialMaterial {type tag args} {
  switch -- $type {
    Concrete02 { ::standin::words "Concrete02 $tag" $args 7; ::standin::numbers "Concrete02 $tag" {*}$args }
    Steel02 { ::standin::words "Steel02 $tag" $args 6; ::standin::numbers "Steel02 $tag" {*}$args }
    Steel01 { ::standin::words "Steel01 $tag" $args 3; ::standin::numbers "Steel01 $tag" {*}$args }
    Elastic { ::standin::words "Elastic $tag" $args 1; ::standin::numbers "Elastic $tag" {*}$args }
    MinMax {
      ::standin::words "MinMax $tag" $args 5
      lassign $args inner minFlag min maxFlag max
      if {$minFlag ne "-min" || $maxFlag ne "-max"} { ::standin::fail "MinMax $tag: expected inner -min x -max y" }
      ::standin::need material materials $inner
      ::standin::numbers "MinMax $tag" $min $max
    }
    default { ::standin::fail "uniaxialMaterial: unknown type $type" }
  }
  ::standin::define material materials $tag
}

# ---- loads, recorders and analysis -------------------------------------------

proc pattern {type tag series body} {
  if {$type ne "Plain" || $series ni {Linear Constant}} { ::standin::fail "pattern $type $tag $series" }
  ::standin::define "load pattern" patterns $tag
  set ::standin::pattern $tag
  uplevel #0 $body
  set ::standin::pattern ""
}

proc load {tag args} {
  if {$::standin::pattern eq ""} { ::standin::fail "load outside a pattern" }
  ::standin::need node nodes $tag
  ::standin::words "load $tag" $args $::standin::ndf
  ::standin::numbers "load $tag" {*}$args
}

proc loadConst {flag time} {
  if {$flag ne "-time"} { ::standin::fail "loadConst: expected -time" }
  ::standin::numbers loadConst $time
}

proc recorder {type args} {
  if {$type ne "Node"} { ::standin::fail "recorder: unknown type $type" }
  set i [lsearch -exact $args -node]
  set k [lsearch -exact $args -dof]
  if {$i < 0 || $k < $i || [lsearch -exact $args -file] < 0} { ::standin::fail "recorder Node: $args" }
  foreach n [lrange $args [expr {$i + 1}] [expr {$k - 1}]] { ::standin::need node nodes $n }
  if {[lindex $args end] ni {disp reaction vel accel}} { ::standin::fail "recorder Node: response [lindex $args end]" }
}

proc print {args} {
  if {$args ne "" && [lrange $args 0 1] ne {-JSON -file}} { ::standin::fail "print $args" }
}

proc logFile {name} { ::standin::record logFile $name }
proc defaultUnits {args} {
  if {[llength $args] != 8} { ::standin::fail "defaultUnits $args" }
}
proc getPID {} { return 0 }
proc getNP {} { return 1 }

foreach cmd {constraints numberer system test algorithm analysis} {
  proc $cmd {args} [list ::standin::record $cmd]
}

proc integrator {type args} {
  if {$type eq "DisplacementControl"} {
    lassign $args tag dof step
    ::standin::need node nodes $tag
    ::standin::numbers "integrator DisplacementControl" $dof $step
  }
  set ::standin::integrator [list $type {*}$args]
}

# The stand-in converges at once; a displacement-controlled step moves the
# control degree of freedom by its increment.
proc analyze {n args} {
  if {![string is integer -strict $n]} { ::standin::fail "analyze $n" }
  lassign $::standin::integrator type tag dof step
  if {$type eq "DisplacementControl"} {
    set ::standin::disp($tag,$dof) [expr {$::standin::disp($tag,$dof) + $n * $step}]
  }
  return 0
}

proc nodeDisp {tag dof} {
  ::standin::need node nodes $tag
  return $::standin::disp($tag,$dof)
}

proc wipeAnalysis {} { set ::standin::integrator {} }

proc wipe {} {
  foreach registry {nodes materials sections transfs elements patterns disp} { array unset ::standin::$registry }
  set ::standin::ndm 0
  set ::standin::ndf 0
}

rename exit ::standin::exit
proc exit {{status 0}} { return -code error -errorcode [list STANDIN EXIT $status] "exit $status" }

# ---- run a script ------------------------------------------------------------

if {[info exists argv0] && [file normalize $argv0] eq [file normalize [info script]]} {
  if {[llength $argv] != 1} {
    puts stderr "usage: tclsh standin_beamcolumn.tcl script.tcl"
    ::standin::exit 2
  }
  if {[catch {uplevel #0 [list source [lindex $argv 0]]} message options]} {
    set code [dict get $options -errorcode]
    if {[lindex $code 0] eq "STANDIN" && [lindex $code 1] eq "EXIT"} { ::standin::exit [lindex $code 2] }
    puts stderr [dict get $options -errorinfo]
    ::standin::exit 1
  }
  ::standin::exit 0
}
