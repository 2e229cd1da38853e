uniaxialMaterial Concrete02 1 -6 -0.002 -1.2 -0.01 0.1 0.6 300 
uniaxialMaterial Steel02 2 60 29000 0.01 20 0.925 0.15 
uniaxialMaterial MinMax 3 2 -min -0.1 -max 0.1 
uniaxialMaterial Elastic 4 1e+06 
uniaxialMaterial Steel01 5 500 20000 0.02 
geomTransf Corotational 1;
