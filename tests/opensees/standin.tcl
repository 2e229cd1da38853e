# A stand-in of OpenSees for checking generated scripts with tclsh.
#
#   tclsh standin.tcl script.tcl
#
# Defines one proc per OpenSees command the scripts use. Each checks its
# argument count and kinds and that every tag it refers to exists, and keeps
# the state a later command needs. `analyze` always converges (returns 0).
# The script is sourced at global level; any Tcl error in it (an unknown
# command, a bad argument, an unset variable) or a fault found at the end
# makes the run print the reason on standard error and exit with status 1.
# Without an argument the file only defines the commands.

namespace eval ::standin {
  # ---- state ---------------------------------------------------------------
  # Model: dimensions of the current builder (0 before `model`), and one
  # array per kind of tagged object, tag -> description.
  variable ndm 0
  variable ndf 0
  variable nodes;      array set nodes {}      ;# tag -> ndf of the node
  variable elements;   array set elements {}
  variable uniaxial;   array set uniaxial {}
  variable ndMaterial; array set ndMaterial {}
  variable series;     array set series {}
  variable patterns;   array set patterns {}
  # The pattern whose body is being evaluated ("" outside a body); sp and
  # load lines are only valid inside one.
  variable inPattern ""
  # Prescribed displacements with a non-zero value, over all patterns.
  variable nonZeroSp 0
  # Analysis: the handler that `constraints` set for the next new analysis,
  # whether an analysis exists and the handler it took when it was made.
  variable pendingHandler ""
  variable haveAnalysis 0
  variable analysisHandler ""
  # One entry per `analyze`: {number-in-stage handler dropped}. The stage
  # count starts again after `wipe`; the first analyze of a stage is gravity.
  variable analyzeLog {}
  variable stageAnalyzes 0
  # Recorders: output file -> recorder number.
  variable recorderFiles; array set recorderFiles {}
  variable recorderCount 0
}

# ---- helpers -----------------------------------------------------------------
proc ::standin::fail {command message} {
  error "$command: $message"
}
proc ::standin::isInt {v} { string is entier -strict $v }
proc ::standin::isNum {v} { string is double -strict $v }
proc ::standin::needInt {command what v} {
  if {![isInt $v]} { fail $command "$what \"$v\" is not an integer" }
}
proc ::standin::needNum {command what v} {
  if {![isNum $v]} { fail $command "$what \"$v\" is not a number" }
}
proc ::standin::needArgs {command args count} {
  if {[llength $args] != $count} {
    fail $command "expected $count arguments, got [llength $args]: $args"
  }
}
proc ::standin::needNewTag {command arrayName tag} {
  upvar #0 ::standin::$arrayName table
  needInt $command tag $tag
  if {[info exists table($tag)]} { fail $command "tag $tag exists already" }
}
proc ::standin::needTag {command arrayName what tag} {
  upvar #0 ::standin::$arrayName table
  needInt $command "$what tag" $tag
  if {![info exists table($tag)]} { fail $command "no $what with tag $tag" }
}
proc ::standin::needBuilder {command} {
  variable ndm
  if {$ndm == 0} { fail $command "no model builder (model BasicBuilder first)" }
}
proc ::standin::needPattern {command} {
  variable inPattern
  if {$inPattern eq ""} { fail $command "outside a load pattern" }
}

# ---- model -------------------------------------------------------------------
proc model {args} {
  if {[llength $args] != 5 || [lindex $args 0] ne "BasicBuilder" ||
      [lindex $args 1] ne "-ndm" || [lindex $args 3] ne "-ndf"} {
    ::standin::fail model "expected BasicBuilder -ndm n -ndf n, got: $args"
  }
  ::standin::needInt model ndm [lindex $args 2]
  ::standin::needInt model ndf [lindex $args 4]
  set ::standin::ndm [lindex $args 2]
  set ::standin::ndf [lindex $args 4]
}

proc node {args} {
  ::standin::needBuilder node
  set tag [lindex $args 0]
  ::standin::needNewTag node nodes $tag
  set crd [lrange $args 1 $::standin::ndm]
  if {[llength $crd] != $::standin::ndm} { ::standin::fail node "node $tag needs $::standin::ndm coordinates" }
  foreach c $crd { ::standin::needNum node coordinate $c }
  set rest [lrange $args [expr {$::standin::ndm + 1}] end]
  if {[llength $rest] > 0} {
    if {[lindex $rest 0] ne "-mass" || [llength $rest] != $::standin::ndf + 1} {
      ::standin::fail node "node $tag: expected -mass and $::standin::ndf values, got: $rest"
    }
    foreach m [lrange $rest 1 end] { ::standin::needNum node mass $m }
  }
  set ::standin::nodes($tag) $::standin::ndf
}

proc element {type args} {
  ::standin::needBuilder element
  switch -- $type {
    quad {
      # quad tag i j k l thickness PlaneStress|PlaneStrain matTag
      ::standin::needArgs "element quad" $args 8
      lassign $args tag i j k l thick kind mat
      ::standin::needNewTag "element quad" elements $tag
      foreach n [list $i $j $k $l] { ::standin::needTag "element quad $tag" nodes node $n }
      ::standin::needNum "element quad" thickness $thick
      if {$kind ne "PlaneStress" && $kind ne "PlaneStrain"} { ::standin::fail "element quad" "unknown type $kind" }
      ::standin::needTag "element quad $tag" ndMaterial "nD material" $mat
    }
    zeroLength {
      # zeroLength tag i j -mat m... -dir d...
      set tag [lindex $args 0]
      ::standin::needNewTag "element zeroLength" elements $tag
      foreach n [lrange $args 1 2] { ::standin::needTag "element zeroLength $tag" nodes node $n }
      set matAt [lsearch -exact $args -mat]
      set dirAt [lsearch -exact $args -dir]
      if {$matAt != 3 || $dirAt < $matAt} { ::standin::fail "element zeroLength" "expected tag i j -mat ... -dir ..., got: $args" }
      set mats [lrange $args [expr {$matAt + 1}] [expr {$dirAt - 1}]]
      set dirs [lrange $args [expr {$dirAt + 1}] end]
      if {[llength $mats] == 0 || [llength $mats] != [llength $dirs]} {
        ::standin::fail "element zeroLength" "element $tag: [llength $mats] materials for [llength $dirs] directions"
      }
      foreach m $mats { ::standin::needTag "element zeroLength $tag" uniaxial "uniaxial material" $m }
      foreach d $dirs { ::standin::needInt "element zeroLength" direction $d }
    }
    default { ::standin::fail element "unknown element type $type" }
  }
  set ::standin::elements($tag) $type
}

proc uniaxialMaterial {type tag args} {
  ::standin::needNewTag "uniaxialMaterial $type" uniaxial $tag
  switch -- $type {
    Steel01 {
      # fy E b
      ::standin::needArgs "uniaxialMaterial Steel01" $args 3
    }
    Hysteretic {
      # three positive and three negative envelope points, pinchX pinchY,
      # damage1 damage2, beta
      ::standin::needArgs "uniaxialMaterial Hysteretic" $args 17
    }
    default { ::standin::fail uniaxialMaterial "unknown material type $type" }
  }
  foreach v $args { ::standin::needNum "uniaxialMaterial $type $tag" value $v }
  set ::standin::uniaxial($tag) $type
}

proc nDMaterial {type tag args} {
  ::standin::needNewTag "nDMaterial $type" ndMaterial $tag
  switch -- $type {
    PlaneStressRebarMaterial {
      # uniaxialTag angle
      ::standin::needArgs "nDMaterial $type" $args 2
      ::standin::needTag "nDMaterial $type $tag" uniaxial "uniaxial material" [lindex $args 0]
      ::standin::needNum "nDMaterial $type" angle [lindex $args 1]
    }
    PlasticDamageConcretePlaneStress {
      # E nu ft fc beta Ap An Bn
      ::standin::needArgs "nDMaterial $type" $args 8
      foreach v $args { ::standin::needNum "nDMaterial $type $tag" value $v }
    }
    PlaneStressLayeredMaterial {
      # nLayers, then matTag thickness per layer
      set count [lindex $args 0]
      ::standin::needInt "nDMaterial $type" "layer count" $count
      if {[llength $args] != 2 * $count + 1} {
        ::standin::fail "nDMaterial $type" "material $tag: $count layers but [expr {[llength $args] - 1}] layer values"
      }
      foreach {mat thick} [lrange $args 1 end] {
        ::standin::needTag "nDMaterial $type $tag" ndMaterial "nD material" $mat
        ::standin::needNum "nDMaterial $type" thickness $thick
      }
    }
    default { ::standin::fail nDMaterial "unknown material type $type" }
  }
  set ::standin::ndMaterial($tag) $type
}

# ---- loading -----------------------------------------------------------------
proc timeSeries {type tag args} {
  ::standin::needNewTag "timeSeries $type" series $tag
  switch -- $type {
    Path {
      # -dt dt -values {v ...}
      ::standin::needArgs "timeSeries Path" $args 4
      if {[lindex $args 0] ne "-dt" || [lindex $args 2] ne "-values"} {
        ::standin::fail "timeSeries Path" "expected -dt dt -values {...}, got: $args"
      }
      ::standin::needNum "timeSeries Path" dt [lindex $args 1]
      foreach v [lindex $args 3] { ::standin::needNum "timeSeries Path $tag" value $v }
    }
    Constant - Linear {
      ::standin::needArgs "timeSeries $type" $args 2
      if {[lindex $args 0] ne "-factor"} { ::standin::fail "timeSeries $type" "expected -factor f, got: $args" }
      ::standin::needNum "timeSeries $type" factor [lindex $args 1]
    }
    default { ::standin::fail timeSeries "unknown series type $type" }
  }
  set ::standin::series($tag) $type
}

proc pattern {type tag seriesSpec body} {
  if {$type ne "Plain"} { ::standin::fail pattern "unknown pattern type $type" }
  ::standin::needNewTag "pattern Plain" patterns $tag
  # The series is a tag, or an inline series such as "Constant".
  if {[::standin::isInt $seriesSpec]} {
    ::standin::needTag "pattern Plain $tag" series "time series" $seriesSpec
  } elseif {[lindex $seriesSpec 0] ni {Constant Linear}} {
    ::standin::fail "pattern Plain $tag" "unknown time series \"$seriesSpec\""
  }
  set ::standin::patterns($tag) $seriesSpec
  set ::standin::inPattern $tag
  set code [catch {uplevel 1 $body} result options]
  set ::standin::inPattern ""
  return -options $options $result
}

proc sp {nodeTag dof value args} {
  ::standin::needPattern sp
  if {[llength $args] > 0} { ::standin::fail sp "unexpected arguments: $args" }
  ::standin::needTag sp nodes node $nodeTag
  ::standin::needInt sp dof $dof
  if {$dof < 1 || $dof > $::standin::nodes($nodeTag)} {
    ::standin::fail sp "node $nodeTag has no dof $dof"
  }
  ::standin::needNum sp value $value
  if {$value != 0} { incr ::standin::nonZeroSp }
}

proc load {nodeTag args} {
  ::standin::needPattern load
  ::standin::needTag load nodes node $nodeTag
  if {[llength $args] != $::standin::nodes($nodeTag)} {
    ::standin::fail load "node $nodeTag has $::standin::nodes($nodeTag) dofs, got [llength $args] values"
  }
  foreach v $args { ::standin::needNum "load $nodeTag" value $v }
}

# ---- analysis ----------------------------------------------------------------
proc constraints {type args} {
  switch -- $type {
    Plain - Transformation { ::standin::needArgs "constraints $type" $args 0 }
    Penalty - Lagrange {
      ::standin::needArgs "constraints $type" $args 2
      foreach v $args { ::standin::needNum "constraints $type" factor $v }
    }
    default { ::standin::fail constraints "unknown handler $type" }
  }
  # Only the next new analysis takes it; an existing one keeps its handler.
  set ::standin::pendingHandler $type
}

proc system {type args} {
  if {$type ni {UmfPack BandGeneral ProfileSPD SparseGeneral}} { ::standin::fail system "unknown system $type" }
  ::standin::needArgs "system $type" $args 0
}

proc test {type tol iter args} {
  if {$type ni {NormDispIncr NormUnbalance EnergyIncr}} { ::standin::fail test "unknown test $type" }
  ::standin::needNum "test $type" tolerance $tol
  ::standin::needInt "test $type" iterations $iter
  if {[llength $args] > 1} { ::standin::fail "test $type" "unexpected arguments: $args" }
  foreach v $args { ::standin::needInt "test $type" "print flag" $v }
}

proc algorithm {type args} {
  switch -- $type {
    Newton { if {$args ni {{} -initial}} { ::standin::fail "algorithm Newton" "unexpected arguments: $args" } }
    ModifiedNewton - Linear { ::standin::needArgs "algorithm $type" $args 0 }
    default { ::standin::fail algorithm "unknown algorithm $type" }
  }
}

proc numberer {type args} {
  if {$type ni {RCM Plain}} { ::standin::fail numberer "unknown numberer $type" }
  ::standin::needArgs "numberer $type" $args 0
}

proc integrator {type args} {
  if {$type ne "LoadControl"} { ::standin::fail integrator "unknown integrator $type" }
  ::standin::needArgs "integrator $type" $args 1
  ::standin::needNum "integrator $type" increment [lindex $args 0]
}

proc analysis {type args} {
  if {$type ne "Static"} { ::standin::fail analysis "unknown analysis $type" }
  ::standin::needArgs "analysis $type" $args 0
  # As OpenSees does: an existing analysis stays, with its handler.
  if {$::standin::haveAnalysis} return
  set ::standin::haveAnalysis 1
  set ::standin::analysisHandler [expr {$::standin::pendingHandler eq "" ? "Plain" : $::standin::pendingHandler}]
}

proc analyze {steps args} {
  ::standin::needInt analyze steps $steps
  if {[llength $args] > 0} { ::standin::fail analyze "unexpected arguments: $args" }
  if {!$::standin::haveAnalysis} { ::standin::fail analyze "no analysis defined" }
  incr ::standin::stageAnalyzes
  # Plain cannot impose a non-zero displacement: it turns it into zero.
  set dropped [expr {$::standin::analysisHandler eq "Plain" && $::standin::nonZeroSp > 0}]
  lappend ::standin::analyzeLog [list $::standin::stageAnalyzes $::standin::analysisHandler $dropped]
  return 0
}

proc wipeAnalysis {args} {
  ::standin::needArgs wipeAnalysis $args 0
  set ::standin::haveAnalysis 0
  set ::standin::analysisHandler ""
  set ::standin::pendingHandler ""
}

# ---- output ------------------------------------------------------------------
proc recorder {type args} {
  if {$type ne "Node"} { ::standin::fail recorder "unknown recorder $type" }
  # Node -file f -node n... -dof d... response
  if {[lindex $args 0] ne "-file" || [lindex $args 2] ne "-node"} {
    ::standin::fail "recorder Node" "expected -file f -node n... -dof d... response, got: $args"
  }
  set file [lindex $args 1]
  set dofAt [lsearch -exact $args -dof]
  if {$dofAt < 4} { ::standin::fail "recorder Node" "no nodes or no -dof: $args" }
  foreach n [lrange $args 3 [expr {$dofAt - 1}]] { ::standin::needTag "recorder Node" nodes node $n }
  set dofs [lrange $args [expr {$dofAt + 1}] end-1]
  if {[llength $dofs] == 0} { ::standin::fail "recorder Node" "no dof" }
  foreach d $dofs { ::standin::needInt "recorder Node" dof $d }
  set response [lindex $args end]
  if {$response ni {disp vel accel reaction}} { ::standin::fail "recorder Node" "unknown response $response" }
  # Two recorders on one file would truncate and overwrite each other.
  if {[info exists ::standin::recorderFiles($file)]} {
    ::standin::fail "recorder Node" "file $file is written by recorder $::standin::recorderFiles($file) already"
  }
  set ::standin::recorderFiles($file) [incr ::standin::recorderCount]
  return $::standin::recorderCount
}

proc remove {what args} {
  if {$what ne "recorders"} { ::standin::fail remove "unsupported: remove $what $args" }
  ::standin::needArgs "remove recorders" $args 0
  array unset ::standin::recorderFiles
  array set ::standin::recorderFiles {}
}

proc wipe {args} {
  ::standin::needArgs wipe $args 0
  # Everything goes: model, loading, analysis and recorders.
  set ::standin::ndm 0
  set ::standin::ndf 0
  foreach table {nodes elements uniaxial ndMaterial series patterns recorderFiles} {
    array unset ::standin::$table
    array set ::standin::$table {}
  }
  set ::standin::nonZeroSp 0
  wipeAnalysis
  set ::standin::stageAnalyzes 0
}

# ---- end of run checks -------------------------------------------------------
# Faults that no single command shows; returns one line per fault.
proc ::standin::finish {} {
  variable analyzeLog
  set faults {}
  set n 0
  foreach entry $analyzeLog {
    incr n
    lassign $entry inStage handler dropped
    if {$inStage > 1 && $dropped} {
      lappend faults "analyze #$n: the $handler handler dropped a non-zero prescribed displacement after the gravity stage"
    }
  }
  return $faults
}

if {$argc >= 1} {
  set ::standin::script [lindex $argv 0]
  if {[catch {uplevel #0 [list source $::standin::script]} message]} {
    puts stderr "standin: $::standin::script: $message"
    exit 1
  }
  set faults [::standin::finish]
  if {[llength $faults] > 0} {
    foreach fault $faults { puts stderr "standin: $::standin::script: $fault" }
    exit 1
  }
  puts "standin: $::standin::script: ok, [llength $::standin::analyzeLog] analyze steps"
  exit 0
}
