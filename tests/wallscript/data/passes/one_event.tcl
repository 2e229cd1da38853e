timeSeries Linear 1 -factor 1

 # one 
pattern Plain 1 1 {
  load 3 1 0.0
  load 4 1 0.0
  load 5 1 0.0
}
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
constraints Plain
system UmfPack
test NormDispIncr 1.0e-3 30
algorithm ModifiedNewton
numberer RCM
integrator LoadControl 1
analysis Static
analyze 1

puts "gravity is done."

lappend EDPNodes 3
lappend EDPNodes 4
lappend EDPNodes 5
eval "recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp"

wipeAnalysis
system UmfPack 
constraints Penalty 1.0e10 1.0e10 
test NormDispIncr 1.0e-4 50 0 
algorithm Newton 
numberer RCM 
integrator LoadControl 1. 
analysis Static 
for {set i 0} {$i < [expr $nPts]} {incr i 1} { 
set ok [analyze 1] 
if {$ok != 0} { 
test NormDispIncr 1.0e-3 1000 0 
algorithm Newton -initial 
set ok [analyze 1] 
test NormDispIncr 1.0e-4 500 0 
algorithm Newton 
} 
if {$ok != 0} {	 
set i [expr $nPts]; 
} 
} 
puts "cyclic is done."

remove recorders 
wipe  
