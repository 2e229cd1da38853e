# Stands where the user's cyclic analysis would be: checks what wallDriver.tcl
# set up before it sources this file (for the job in ../job) and fails on
# anything else.
proc expectEqual {what actual expected} {
  if {$actual ne $expected} { error "cyclic stage: $what is \"$actual\", expected \"$expected\"" }
}
expectEqual nElem $nElem 3
expectEqual nTop $nTop 5
expectEqual nodeTag $nodeTag $nTop
expectEqual dofTag $dofTag 1
expectEqual Dtot $Dtot 0
expectEqual stepCount $stepCount 1
expectEqual Peak $Peak {0.5 -0.5 1.25 -1.25}
expectEqual "load pattern 1" [info exists ::standin::patterns(1)] 1
expectEqual "load pattern 200" [info exists ::standin::patterns(200)] 1
expectEqual "top node" [info exists ::standin::nodes($nodeTag)] 1
puts "cyclic stage reached"
