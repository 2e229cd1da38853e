# A synthetic ground-motion record, the same on every machine:
#
#   tclsh scripts/ground-motion.tcl ?-seed n? ?-duration s? ?-dt s? ?-peak g? ?-period s?
#                                   ?-event | -at2 title | -at2-old title?
#
# prints a "Value" time series of an EVENT document, the accelerations in g
# (factor 386.089 makes them in/s^2), or with -event the whole EVENT document
# of examples/earthquake (the example building, fixed at its base, 720 kip
# of gravity along the roof, the record in dof 1 and 5 % damping):
#
#   tclsh scripts/ground-motion.tcl -event > examples/earthquake/event.json
#
# or with -at2 the record as a PEER NGA file (.AT2: three lines of text, the
# second the title and how the record was made, then "NPTS= n, DT= dt SEC",
# then the accelerations in g, five to a line); -at2-old writes the fourth
# line in the older form "n dt NPTS, DT". The records of examples/records/
# come from scripts/records.sh. -period sets the filter's frequency to
# 2 pi / period (its dominant period; the default 15.6 rad/s is 0.403 s).
#
# The record: white noise through a Kanai-Tajimi filter (firm ground:
# 15.6 rad/s, damping 0.6) under an envelope that rises as t^2 for 1.5 s,
# holds to 5 s and then decays by 0.5 % per step of 0.01 s, scaled so that
# its largest absolute value is the peak (default 0.35 g). Defaults: seed
# 20240611, 10 s at dt 0.01 (1001 values).
#
# The noise comes from a generator of its own, the "minimal standard"
# multiplicative congruential one (x <- 16807 x mod 2^31 - 1, integers held
# exactly by Tcl), each normal deviate the sum of 12 uniform ones less 6.
# Everything after it is additions, multiplications and divisions of
# doubles, and the values are printed with 5 decimals, so no library
# function of the machine enters the numbers.

proc usage {} {
  puts stderr "usage: tclsh ground-motion.tcl ?-seed n? ?-duration s? ?-dt s? ?-peak g? ?-period s? ?-event | -at2 title | -at2-old title?"
  exit 2
}

set seed 20240611
set duration 10.0
set dt 0.01
set peak 0.35
set event 0
set at2 ""
set at2old 0
set period 0
for {set i 0} {$i < $argc} {incr i} {
  set option [lindex $argv $i]
  switch -- $option {
    -event { set event 1 }
    -at2 - -at2-old {
      if {$i + 1 >= $argc} usage
      set at2 [lindex $argv [incr i]]
      set at2old [expr {$option eq "-at2-old"}]
    }
    -seed - -duration - -dt - -peak - -period {
      if {$i + 1 >= $argc} usage
      set value [lindex $argv [incr i]]
      if {![string is double -strict $value] || $value <= 0} usage
      set [string range $option 1 end] $value
    }
    default usage
  }
}
if {![string is entier -strict $seed]} usage

# ---- the generator ---------------------------------------------------------------
set state [expr {$seed % 2147483647}]
if {$state == 0} { set state 1 }
proc uniform {} {
  global state
  set state [expr {(16807 * $state) % 2147483647}]
  return [expr {double($state) / 2147483647.0}]
}
proc normal {} {
  set sum 0.0
  for {set k 0} {$k < 12} {incr k} { set sum [expr {$sum + [uniform]}] }
  return [expr {$sum - 6.0}]
}

# ---- filtered noise under the envelope ---------------------------------------------
set wg 15.6
if {$period > 0} { set wg [expr {2.0 * 3.14159265358979323846 / $period}] }
set zg 0.6
set rise 1.5
set hold 5.0
set decay 0.995
set substeps 10
set h [expr {$dt / $substeps}]
set n [expr {int(round($duration / $dt)) + 1}]
set x 0.0
set v 0.0
set envelope 0.0
set values {}
for {set i 0} {$i < $n} {incr i} {
  set t [expr {$i * $dt}]
  if {$t < $rise} {
    set envelope [expr {($t / $rise) * ($t / $rise)}]
  } elseif {$t < $hold} {
    set envelope 1.0
  } else {
    set envelope [expr {$envelope * $decay}]
  }
  # The filter x'' + 2 zg wg x' + wg^2 x = -w, w held over the sample,
  # by semi-implicit Euler sub-steps; its output is the ground's absolute
  # acceleration -(2 zg wg x' + wg^2 x).
  set w [normal]
  for {set k 0} {$k < $substeps} {incr k} {
    set v [expr {$v + $h * (-$w - 2.0 * $zg * $wg * $v - $wg * $wg * $x)}]
    set x [expr {$x + $h * $v}]
  }
  lappend values [expr {$envelope * -(2.0 * $zg * $wg * $v + $wg * $wg * $x)}]
}
set largest 0.0
foreach a $values { if {abs($a) > $largest} { set largest [expr {abs($a)}] } }
set scale [expr {$largest > 0.0 ? $peak / $largest : 0.0}]
set data {}
foreach a $values {
  set g [format %.5f [expr {$a * $scale}]]
  if {$g == 0} { set g 0.0 }
  lappend data $g
}

# ---- output -----------------------------------------------------------------------------
if {$at2 ne ""} {
  puts "PEER NGA STRONG MOTION DATABASE RECORD (SYNTHETIC)"
  puts "$at2, seed $seed, Kanai-Tajimi [format %.4g $wg] rad/s damping $zg, peak $peak g"
  puts "ACCELERATION TIME SERIES IN UNITS OF G"
  if {$at2old} {
    puts [format "%7d %9.4f   NPTS, DT" $n $dt]
  } else {
    puts [format "NPTS= %7d, DT= %9.4f SEC" $n $dt]
  }
  set line ""
  set count 0
  foreach g $data {
    append line [format " %14.7E" $g]
    if {[incr count] % 5 == 0} {
      puts $line
      set line ""
    }
  }
  if {$line ne ""} { puts $line }
  exit 0
}
set series "\{\"type\": \"Value\", \"name\": \"record\", \"dT\": $dt, \"factor\": 386.089,\n"
append series "  \"data\": \["
set line ""
set count 0
foreach g $data {
  if {$count > 0} { append series "," }
  if {$count % 10 == 0} { append series "\n    " } else { append series " " }
  append series $g
  incr count
}
append series "\n  \]\}"

if {!$event} {
  puts $series
  exit 0
}
puts "\{
  \"Events\": \[
    \{
      \"name\": \"earthquake\",
      \"type\": \"Seismic\",
      \"dampingRatio\": 0.05,
      \"timeSeries\": \[
        \{\"type\": \"Constant\", \"name\": \"gravity\", \"factor\": 1.0\},
        $series
      \],
      \"boundaryConditions\": \[
        \{
          \"name\": \"fixed base\",
          \"type\": \"LineDisplacement\",
          \"timeSeries\": \"gravity\",
          \"positions\": \[
            \{\"startPoint\": \{\"cline\": \"1\", \"floor\": \"0\"\}, \"endPoint\": \{\"cline\": \"3\", \"floor\": \"0\"\}, \"dofs\": \[\"1\", \"2\"\], \"scales\": \[0.0, 0.0\]\}
          \]
        \}
      \],
      \"loads\": \[
        \{
          \"name\": \"gravity load\",
          \"type\": \"LineForce\",
          \"timeSeries\": \"gravity\",
          \"positions\": \[
            \{\"startPoint\": \{\"cline\": \"1\", \"floor\": \"3\"\}, \"endPoint\": \{\"cline\": \"3\", \"floor\": \"3\"\}, \"dofs\": \[\"2\"\], \"scales\": \[-720.0\]\}
          \]
        \}
      \],
      \"pattern\": \[
        \{\"type\": \"UniformAcceleration\", \"timeSeries\": \"record\", \"dof\": 1\}
      \]
    \}
  \]
\}"
