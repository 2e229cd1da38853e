model BasicBuilder -ndm 2 -ndf 2
node 1 0 0 
node 2 0.5 0 
node 3 1 0 
node 4 0 1.5 
node 5 0.5 1.5 
node 6 1 1.5 
node 7 0 3 
node 8 0.5 3 
node 9 1 3 
uniaxialMaterial Steel01 1 420 200000 0.01 
nDMaterial PlaneStressRebarMaterial 1 1 90 
nDMaterial PlaneStressRebarMaterial 2 1 0 
set E 25000;# ksi 
set nu 0.2 
set fc [expr 30*0.7] ;# ksi 
set ft [expr $fc*0.25] ;# ksi 
set beta 0.6  
set Ap 0.5 
set An 2 
set Bn 0.75 
set outPutFileName resultsOpenSees.out 
nDMaterial PlasticDamageConcretePlaneStress 3 $E $nu $ft $fc $beta $Ap $An $Bn ;# concrete 
nDMaterial PlaneStressLayeredMaterial 4 3 3 0.1982 1 0.001 2 0.0008  

element quad 0 1 2 5 4 1 PlaneStress 4
element quad 1 4 5 8 7 1 PlaneStress 4
element quad 2 2 3 6 5 1 PlaneStress 4
element quad 3 5 6 9 8 1 PlaneStress 4

timeSeries Path 1 -dt 1 -values { 0 0.001 -0.001 0  } -useLast
set nPts 4 
timeSeries Constant 2 -factor 1

 # fixed base 
pattern Plain 1 2 {
  sp 1 1 0
  sp 1 2 0
  sp 2 1 0
  sp 2 2 0
  sp 3 1 0
  sp 3 2 0
}

 # gravity load 
pattern Plain 2 2 {
  load 7 0.0 -100
  load 9 0.0 -100
}

 # top displacement 
pattern Plain 3 1 {
  sp 7 1 1
  sp 8 1 1
  sp 9 1 1
}
set numNodes 9 
set rho 8.60914e-05 
set g -1.0 
set volumeOfWall 0.6
pattern Plain 100 "Constant" { 
load 1 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 2 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 3 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 4 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 5 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 6 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 7 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 8 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 9 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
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
lappend EDPNodes 7
lappend EDPNodes 8
lappend EDPNodes 9
eval "recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp"
set EDPNodes {}
lappend EDPNodes 1
lappend EDPNodes 2
lappend EDPNodes 3
eval "recorder Node -file $outPutFileName.2 -node $EDPNodes -dof 1 reaction"
if {$ok == 0} {
wipeAnalysis
setTime 0.0
system UmfPack 
constraints Penalty 1.0e10 1.0e10 
test NormDispIncr 1.0e-4 50 0 
algorithm Newton 
numberer RCM 
integrator LoadControl 1 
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
