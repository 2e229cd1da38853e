set pid [getPID] 
set numP [getNP] 
logFile shearWalllog.txt 
set count 0 

foreach nInt {5} { 
  if {[expr $count % $numP] == $pid}  { 
  model BasicBuilder -ndm 2 -ndf 3; 
  if {[llength [info commands metaData]]} {metaData -title "RCWall_" -description "distributed plasticity frame model of RC wall" -contact "Tavrin Quillmere"}; 
  defaultUnits -force kip -length in -time sec -temp F; 
  set outName [format "outputs" $nInt]; 
  file mkdir $outName; 
  set geomName [format "staticFiles/modelGeometry.tcl" $nInt]; 
  set matName [format "staticFiles/modelMaterial.tcl" $nInt]; 
  source $matName; 
  source $geomName; 
  set nElem 3 
  set nTop [expr $nElem + 2]; 
  recorder Node -file $outName/RBase.out -node 1 -dof 1 2 3 reaction; 
  recorder Node -file $outName/Dtop.out -node $nTop -dof 1 2 3 disp; 
  print -JSON -file RCWall_${outName}_SAM_reMade.json 
  pattern Plain 1 Linear {load $nTop 0.0 -100 0.0}; 
  constraints Plain; 
  numberer Plain; 
  system BandGeneral; 
  test NormUnbalance 1e-6 75;  
  algorithm Newton; 
  integrator LoadControl 0.1; 
  analysis Static; 
  analyze 10; 
  loadConst -time 0.0; 
  pattern Plain 200 Linear {load $nTop 1.0 0.0 -250}; 
  set nodeTag $nTop;set dofTag 1;set Dtot 0;set stepCount 1; 
  set Peak [list 0.5 -0.5 1.25 -1.25  ]; 
  source CyclicSolutionAlgorithm.tcl; 
  wipeAnalysis;
  wipe; 
}
incr count 1 
} 
exit 
 
