set numNodes 5 
set rho 8.60914e-05 
set g -1.0 
set volumeOfWall 2.5
pattern Plain 100 "Constant" { 
load 1 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 2 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 3 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 4 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 5 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
} 
timeSeries Linear 1 -factor 1
timeSeries Path 2 -dt 0.5 -values { 0 0.1 0.2  } -useLast
set nPts 3 

 # two 
pattern Plain 1 1 {
  load 3 1 0.0
  load 4 1 0.0
  load 5 1 0.0
}
set analysisFailed 0
setTime -1.0
constraints Plain
system UmfPack
test NormDispIncr 1.0e-3 30
algorithm ModifiedNewton
numberer RCM
integrator LoadControl 1
analysis Static
set ok [analyze 1]
if {$ok != 0} {
puts "gravity analysis failed to converge at step 1 of 1"
set analysisFailed 1
} else {
puts "gravity is done."
}

set EDPNodes {}
lappend EDPNodes 3
lappend EDPNodes 4
lappend EDPNodes 5
eval "recorder Node -file $outPutFileName -node $EDPNodes -dof 1 reaction"
if {$ok == 0} {
wipeAnalysis
setTime 0.0
system UmfPack 
constraints Penalty 1.0e10 1.0e10 
test NormDispIncr 1.0e-4 50 0 
algorithm Newton 
numberer RCM 
integrator LoadControl 0.5 
analysis Static 
for {set i 1} {$i < $nPts} {incr i 1} { 
set ok [analyze 1] 
if {$ok != 0} { 
test NormDispIncr 1.0e-3 1000 0 
algorithm Newton -initial 
set ok [analyze 1] 
test NormDispIncr 1.0e-4 500 0 
algorithm Newton 
} 
if {$ok != 0} {	 
puts "analysis failed to converge at step $i of [expr $nPts - 1]"
set analysisFailed 1
set i [expr $nPts]; 
} 
} 
}
if {$ok == 0} {
puts "cyclic is done."
}

remove recorders 
remove loadPattern 1
wipeAnalysis
reset
timeSeries Linear 3 -factor 1
timeSeries Path 4 -dt 0.5 -values { 0 0.1 0.2  } -useLast
set nPts 3 

 # two 
pattern Plain 2 3 {
  load 3 1 0.0
  load 4 1 0.0
  load 5 1 0.0
}
setTime -1.0
constraints Plain
system UmfPack
test NormDispIncr 1.0e-3 30
algorithm ModifiedNewton
numberer RCM
integrator LoadControl 1
analysis Static
set ok [analyze 1]
if {$ok != 0} {
puts "gravity analysis failed to converge at step 1 of 1"
set analysisFailed 1
} else {
puts "gravity is done."
}

set EDPNodes {}
lappend EDPNodes 3
lappend EDPNodes 4
lappend EDPNodes 5
eval "recorder Node -file $outPutFileName.2 -node $EDPNodes -dof 1 reaction"
if {$ok == 0} {
wipeAnalysis
setTime 0.0
system UmfPack 
constraints Penalty 1.0e10 1.0e10 
test NormDispIncr 1.0e-4 50 0 
algorithm Newton 
numberer RCM 
integrator LoadControl 0.5 
analysis Static 
for {set i 1} {$i < $nPts} {incr i 1} { 
set ok [analyze 1] 
if {$ok != 0} { 
test NormDispIncr 1.0e-3 1000 0 
algorithm Newton -initial 
set ok [analyze 1] 
test NormDispIncr 1.0e-4 500 0 
algorithm Newton 
} 
if {$ok != 0} {	 
puts "analysis failed to converge at step $i of [expr $nPts - 1]"
set analysisFailed 1
set i [expr $nPts]; 
} 
} 
}
if {$ok == 0} {
puts "cyclic is done."
}

remove recorders 
wipe  
if {$analysisFailed} {exit 1}
