# Cyclic stage of the beam-column wall: a displacement-controlled walk of the
# top node through the turning points of the load path, then back to zero.
# wallDriver.tcl sources this file after the gravity stage and sets:
#   nodeTag    the control node (the top of the wall)
#   dofTag     its controlled degree of freedom (1, horizontal)
#   Dtot       the displacement reached so far (0)
#   stepCount  the number of the next step (1)
#   Peak       the turning points, in the length unit of the model
# Load pattern 200 holds the lateral reference load; the gravity analysis
# (Newton, NormUnbalance, static) is still defined and is reused here.

set dU 0.01            ;# displacement step
set maxCuts 4          ;# times a step is cut by ten before giving up
set ok 0

foreach target [concat $Peak 0.0] {
  # Peak may hold integers (1, -1): keep the arithmetic in floating point.
  set span [expr {double($target) - $Dtot}]
  if {$span == 0} { continue }
  set nSteps [expr {int(ceil(abs($span) / $dU))}]
  set dStep [expr {$span / $nSteps}]
  for {set i 0} {$i < $nSteps && $ok == 0} {incr i} {
    integrator DisplacementControl $nodeTag $dofTag $dStep
    set ok [analyze 1]
    # A step that does not converge is retried in smaller pieces.
    set step $dStep
    for {set cut 0} {$ok != 0 && $cut < $maxCuts} {incr cut} {
      set step [expr {$step / 10.0}]
      integrator DisplacementControl $nodeTag $dofTag $step
      set ok [analyze [expr {int(round($dStep / $step))}]]
    }
    incr stepCount
  }
  if {$ok != 0} {
    puts "cyclic analysis stopped at step $stepCount, displacement [nodeDisp $nodeTag $dofTag]"
    break
  }
  set Dtot $target
}
if {$ok == 0} {
  puts "cyclic analysis done: [expr {$stepCount - 1}] steps, top displacement [nodeDisp $nodeTag $dofTag]"
}
