node 1 0 0 
node 2 0 0 
node 3 0 40 
node 4 0 80 
node 5 0 120 
fix 1 1 1 1;
section fiberSec 1     {; 
patch rect 3 1 1 -50 -4 -40 4 
patch rect 1 1 1 -40 -4 -20 4 
patch rect 1 1 1 -20 -4 20 4 
patch rect 1 1 1 20 -4 40 4 
patch rect 3 1 1 40 -4 50 4 
};
section Aggregator 2 4 Vy -section 1 
element zeroLength 1 1 2 -mat 5 -dir 2
element forceBeamColumn 2 2 3 3 -sections 2 2 2 1 -iter 50 1e-8 
element forceBeamColumn 3 3 4 3 -sections 2 2 2 1 -iter 50 1e-8 
element forceBeamColumn 4 4 5 3 -sections 2 2 2 1 -iter 50 1e-8 
