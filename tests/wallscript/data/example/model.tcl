model BasicBuilder -ndm 2 -ndf 2
node 1 0 0 
node 2 0.3 0 
node 3 0.3 0.6 
node 4 0 0.6 
node 5 0.3 1.2 
node 6 0 1.2 
node 7 0.3 1.8 
node 8 0 1.8 
node 9 0.3 2.4 
node 10 0 2.4 
node 11 0.3 3 
node 12 0 3 
node 13 0.6 0 
node 14 0.6 0.6 
node 15 0.6 1.2 
node 16 0.6 1.8 
node 17 0.6 2.4 
node 18 0.6 3 
node 19 1.3 0 
node 20 1.3 0.6 
node 21 1.3 1.2 
node 22 1.3 1.8 
node 23 1.3 2.4 
node 24 1.3 3 
node 25 2 0 
node 26 2 0.6 
node 27 2 1.2 
node 28 2 1.8 
node 29 2 2.4 
node 30 2 3 
node 31 2.7 0 
node 32 2.7 0.6 
node 33 2.7 1.2 
node 34 2.7 1.8 
node 35 2.7 2.4 
node 36 2.7 3 
node 37 3.4 0 
node 38 3.4 0.6 
node 39 3.4 1.2 
node 40 3.4 1.8 
node 41 3.4 2.4 
node 42 3.4 3 
node 43 3.7 0 
node 44 3.7 0.6 
node 45 3.7 1.2 
node 46 3.7 1.8 
node 47 3.7 2.4 
node 48 3.7 3 
node 49 4 0 
node 50 4 0.6 
node 51 4 1.2 
node 52 4 1.8 
node 53 4 2.4 
node 54 4 3 
node 55 4.3 0 
node 56 4.3 0.6 
node 57 4.3 1.2 
node 58 4.3 1.8 
node 59 4.3 2.4 
node 60 4.3 3 
node 61 4.6 0 
node 62 4.6 0.6 
node 63 4.6 1.2 
node 64 4.6 1.8 
node 65 4.6 2.4 
node 66 4.6 3 
node 67 5.3 0 
node 68 5.3 0.6 
node 69 5.3 1.2 
node 70 5.3 1.8 
node 71 5.3 2.4 
node 72 5.3 3 
node 73 6 0 
node 74 6 0.6 
node 75 6 1.2 
node 76 6 1.8 
node 77 6 2.4 
node 78 6 3 
node 79 6.7 0 
node 80 6.7 0.6 
node 81 6.7 1.2 
node 82 6.7 1.8 
node 83 6.7 2.4 
node 84 6.7 3 
node 85 7.4 0 
node 86 7.4 0.6 
node 87 7.4 1.2 
node 88 7.4 1.8 
node 89 7.4 2.4 
node 90 7.4 3 
node 91 7.7 0 
node 92 7.7 0.6 
node 93 7.7 1.2 
node 94 7.7 1.8 
node 95 7.7 2.4 
node 96 7.7 3 
node 97 8 0 
node 98 8 0.6 
node 99 8 1.2 
node 100 8 1.8 
node 101 8 2.4 
node 102 8 3 
node 103 0.3 3.6 
node 104 0 3.6 
node 105 0.3 4.2 
node 106 0 4.2 
node 107 0.3 4.8 
node 108 0 4.8 
node 109 0.3 5.4 
node 110 0 5.4 
node 111 0.3 6 
node 112 0 6 
node 113 0.6 3.6 
node 114 0.6 4.2 
node 115 0.6 4.8 
node 116 0.6 5.4 
node 117 0.6 6 
node 118 1.3 3.6 
node 119 1.3 4.2 
node 120 1.3 4.8 
node 121 1.3 5.4 
node 122 1.3 6 
node 123 2 3.6 
node 124 2 4.2 
node 125 2 4.8 
node 126 2 5.4 
node 127 2 6 
node 128 2.7 3.6 
node 129 2.7 4.2 
node 130 2.7 4.8 
node 131 2.7 5.4 
node 132 2.7 6 
node 133 3.4 3.6 
node 134 3.4 4.2 
node 135 3.4 4.8 
node 136 3.4 5.4 
node 137 3.4 6 
node 138 3.7 3.6 
node 139 3.7 4.2 
node 140 3.7 4.8 
node 141 3.7 5.4 
node 142 3.7 6 
node 143 4 3.6 
node 144 4 4.2 
node 145 4 4.8 
node 146 4 5.4 
node 147 4 6 
node 148 4.3 3.6 
node 149 4.3 4.2 
node 150 4.3 4.8 
node 151 4.3 5.4 
node 152 4.3 6 
node 153 4.6 3.6 
node 154 4.6 4.2 
node 155 4.6 4.8 
node 156 4.6 5.4 
node 157 4.6 6 
node 158 5.3 3.6 
node 159 5.3 4.2 
node 160 5.3 4.8 
node 161 5.3 5.4 
node 162 5.3 6 
node 163 6 3.6 
node 164 6 4.2 
node 165 6 4.8 
node 166 6 5.4 
node 167 6 6 
node 168 6.7 3.6 
node 169 6.7 4.2 
node 170 6.7 4.8 
node 171 6.7 5.4 
node 172 6.7 6 
node 173 7.4 3.6 
node 174 7.4 4.2 
node 175 7.4 4.8 
node 176 7.4 5.4 
node 177 7.4 6 
node 178 7.7 3.6 
node 179 7.7 4.2 
node 180 7.7 4.8 
node 181 7.7 5.4 
node 182 7.7 6 
node 183 8 3.6 
node 184 8 4.2 
node 185 8 4.8 
node 186 8 5.4 
node 187 8 6 
node 188 0.3 6.6 
node 189 0 6.6 
node 190 0.3 7.2 
node 191 0 7.2 
node 192 0.3 7.8 
node 193 0 7.8 
node 194 0.3 8.4 
node 195 0 8.4 
node 196 0.3 9 
node 197 0 9 
node 198 0.6 6.6 
node 199 0.6 7.2 
node 200 0.6 7.8 
node 201 0.6 8.4 
node 202 0.6 9 
node 203 1.3 6.6 
node 204 1.3 7.2 
node 205 1.3 7.8 
node 206 1.3 8.4 
node 207 1.3 9 
node 208 2 6.6 
node 209 2 7.2 
node 210 2 7.8 
node 211 2 8.4 
node 212 2 9 
node 213 2.7 6.6 
node 214 2.7 7.2 
node 215 2.7 7.8 
node 216 2.7 8.4 
node 217 2.7 9 
node 218 3.4 6.6 
node 219 3.4 7.2 
node 220 3.4 7.8 
node 221 3.4 8.4 
node 222 3.4 9 
node 223 3.7 6.6 
node 224 3.7 7.2 
node 225 3.7 7.8 
node 226 3.7 8.4 
node 227 3.7 9 
node 228 4 6.6 
node 229 4 7.2 
node 230 4 7.8 
node 231 4 8.4 
node 232 4 9 
node 233 4.3 6.6 
node 234 4.3 7.2 
node 235 4.3 7.8 
node 236 4.3 8.4 
node 237 4.3 9 
node 238 4.6 6.6 
node 239 4.6 7.2 
node 240 4.6 7.8 
node 241 4.6 8.4 
node 242 4.6 9 
node 243 5.3 6.6 
node 244 5.3 7.2 
node 245 5.3 7.8 
node 246 5.3 8.4 
node 247 5.3 9 
node 248 6 6.6 
node 249 6 7.2 
node 250 6 7.8 
node 251 6 8.4 
node 252 6 9 
node 253 6.7 6.6 
node 254 6.7 7.2 
node 255 6.7 7.8 
node 256 6.7 8.4 
node 257 6.7 9 
node 258 7.4 6.6 
node 259 7.4 7.2 
node 260 7.4 7.8 
node 261 7.4 8.4 
node 262 7.4 9 
node 263 7.7 6.6 
node 264 7.7 7.2 
node 265 7.7 7.8 
node 266 7.7 8.4 
node 267 7.7 9 
node 268 8 6.6 
node 269 8 7.2 
node 270 8 7.8 
node 271 8 8.4 
node 272 8 9 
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
nDMaterial PlaneStressLayeredMaterial 4 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 5 3 3 0.292333 1 0.00666667 2 0.001  
nDMaterial PlaneStressLayeredMaterial 6 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 7 3 3 0.292333 1 0.00666667 2 0.001  
nDMaterial PlaneStressLayeredMaterial 8 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 9 3 3 0.292333 1 0.00666667 2 0.001  
nDMaterial PlaneStressLayeredMaterial 10 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 11 3 3 0.292333 1 0.00666667 2 0.001  
nDMaterial PlaneStressLayeredMaterial 12 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 13 3 3 0.292333 1 0.00666667 2 0.001  
nDMaterial PlaneStressLayeredMaterial 14 3 3 0.2964 1 0.002 2 0.0016  
nDMaterial PlaneStressLayeredMaterial 15 3 3 0.292333 1 0.00666667 2 0.001  

element quad 0 1 2 3 4 1 PlaneStress 5
element quad 1 4 3 5 6 1 PlaneStress 5
element quad 2 6 5 7 8 1 PlaneStress 5
element quad 3 8 7 9 10 1 PlaneStress 5
element quad 4 10 9 11 12 1 PlaneStress 5
element quad 5 2 13 14 3 1 PlaneStress 5
element quad 6 3 14 15 5 1 PlaneStress 5
element quad 7 5 15 16 7 1 PlaneStress 5
element quad 8 7 16 17 9 1 PlaneStress 5
element quad 9 9 17 18 11 1 PlaneStress 5
element quad 10 13 19 20 14 1 PlaneStress 4
element quad 11 14 20 21 15 1 PlaneStress 4
element quad 12 15 21 22 16 1 PlaneStress 4
element quad 13 16 22 23 17 1 PlaneStress 4
element quad 14 17 23 24 18 1 PlaneStress 4
element quad 15 19 25 26 20 1 PlaneStress 4
element quad 16 20 26 27 21 1 PlaneStress 4
element quad 17 21 27 28 22 1 PlaneStress 4
element quad 18 22 28 29 23 1 PlaneStress 4
element quad 19 23 29 30 24 1 PlaneStress 4
element quad 20 25 31 32 26 1 PlaneStress 4
element quad 21 26 32 33 27 1 PlaneStress 4
element quad 22 27 33 34 28 1 PlaneStress 4
element quad 23 28 34 35 29 1 PlaneStress 4
element quad 24 29 35 36 30 1 PlaneStress 4
element quad 25 31 37 38 32 1 PlaneStress 4
element quad 26 32 38 39 33 1 PlaneStress 4
element quad 27 33 39 40 34 1 PlaneStress 4
element quad 28 34 40 41 35 1 PlaneStress 4
element quad 29 35 41 42 36 1 PlaneStress 4
element quad 30 37 43 44 38 1 PlaneStress 5
element quad 31 38 44 45 39 1 PlaneStress 5
element quad 32 39 45 46 40 1 PlaneStress 5
element quad 33 40 46 47 41 1 PlaneStress 5
element quad 34 41 47 48 42 1 PlaneStress 5
element quad 35 43 49 50 44 1 PlaneStress 5
element quad 36 44 50 51 45 1 PlaneStress 5
element quad 37 45 51 52 46 1 PlaneStress 5
element quad 38 46 52 53 47 1 PlaneStress 5
element quad 39 47 53 54 48 1 PlaneStress 5
element quad 40 49 55 56 50 1 PlaneStress 7
element quad 41 50 56 57 51 1 PlaneStress 7
element quad 42 51 57 58 52 1 PlaneStress 7
element quad 43 52 58 59 53 1 PlaneStress 7
element quad 44 53 59 60 54 1 PlaneStress 7
element quad 45 55 61 62 56 1 PlaneStress 7
element quad 46 56 62 63 57 1 PlaneStress 7
element quad 47 57 63 64 58 1 PlaneStress 7
element quad 48 58 64 65 59 1 PlaneStress 7
element quad 49 59 65 66 60 1 PlaneStress 7
element quad 50 61 67 68 62 1 PlaneStress 6
element quad 51 62 68 69 63 1 PlaneStress 6
element quad 52 63 69 70 64 1 PlaneStress 6
element quad 53 64 70 71 65 1 PlaneStress 6
element quad 54 65 71 72 66 1 PlaneStress 6
element quad 55 67 73 74 68 1 PlaneStress 6
element quad 56 68 74 75 69 1 PlaneStress 6
element quad 57 69 75 76 70 1 PlaneStress 6
element quad 58 70 76 77 71 1 PlaneStress 6
element quad 59 71 77 78 72 1 PlaneStress 6
element quad 60 73 79 80 74 1 PlaneStress 6
element quad 61 74 80 81 75 1 PlaneStress 6
element quad 62 75 81 82 76 1 PlaneStress 6
element quad 63 76 82 83 77 1 PlaneStress 6
element quad 64 77 83 84 78 1 PlaneStress 6
element quad 65 79 85 86 80 1 PlaneStress 6
element quad 66 80 86 87 81 1 PlaneStress 6
element quad 67 81 87 88 82 1 PlaneStress 6
element quad 68 82 88 89 83 1 PlaneStress 6
element quad 69 83 89 90 84 1 PlaneStress 6
element quad 70 85 91 92 86 1 PlaneStress 7
element quad 71 86 92 93 87 1 PlaneStress 7
element quad 72 87 93 94 88 1 PlaneStress 7
element quad 73 88 94 95 89 1 PlaneStress 7
element quad 74 89 95 96 90 1 PlaneStress 7
element quad 75 91 97 98 92 1 PlaneStress 7
element quad 76 92 98 99 93 1 PlaneStress 7
element quad 77 93 99 100 94 1 PlaneStress 7
element quad 78 94 100 101 95 1 PlaneStress 7
element quad 79 95 101 102 96 1 PlaneStress 7
element quad 80 12 11 103 104 1 PlaneStress 9
element quad 81 104 103 105 106 1 PlaneStress 9
element quad 82 106 105 107 108 1 PlaneStress 9
element quad 83 108 107 109 110 1 PlaneStress 9
element quad 84 110 109 111 112 1 PlaneStress 9
element quad 85 11 18 113 103 1 PlaneStress 9
element quad 86 103 113 114 105 1 PlaneStress 9
element quad 87 105 114 115 107 1 PlaneStress 9
element quad 88 107 115 116 109 1 PlaneStress 9
element quad 89 109 116 117 111 1 PlaneStress 9
element quad 90 18 24 118 113 1 PlaneStress 8
element quad 91 113 118 119 114 1 PlaneStress 8
element quad 92 114 119 120 115 1 PlaneStress 8
element quad 93 115 120 121 116 1 PlaneStress 8
element quad 94 116 121 122 117 1 PlaneStress 8
element quad 95 24 30 123 118 1 PlaneStress 8
element quad 96 118 123 124 119 1 PlaneStress 8
element quad 97 119 124 125 120 1 PlaneStress 8
element quad 98 120 125 126 121 1 PlaneStress 8
element quad 99 121 126 127 122 1 PlaneStress 8
element quad 100 30 36 128 123 1 PlaneStress 8
element quad 101 123 128 129 124 1 PlaneStress 8
element quad 102 124 129 130 125 1 PlaneStress 8
element quad 103 125 130 131 126 1 PlaneStress 8
element quad 104 126 131 132 127 1 PlaneStress 8
element quad 105 36 42 133 128 1 PlaneStress 8
element quad 106 128 133 134 129 1 PlaneStress 8
element quad 107 129 134 135 130 1 PlaneStress 8
element quad 108 130 135 136 131 1 PlaneStress 8
element quad 109 131 136 137 132 1 PlaneStress 8
element quad 110 42 48 138 133 1 PlaneStress 9
element quad 111 133 138 139 134 1 PlaneStress 9
element quad 112 134 139 140 135 1 PlaneStress 9
element quad 113 135 140 141 136 1 PlaneStress 9
element quad 114 136 141 142 137 1 PlaneStress 9
element quad 115 48 54 143 138 1 PlaneStress 9
element quad 116 138 143 144 139 1 PlaneStress 9
element quad 117 139 144 145 140 1 PlaneStress 9
element quad 118 140 145 146 141 1 PlaneStress 9
element quad 119 141 146 147 142 1 PlaneStress 9
element quad 120 54 60 148 143 1 PlaneStress 11
element quad 121 143 148 149 144 1 PlaneStress 11
element quad 122 144 149 150 145 1 PlaneStress 11
element quad 123 145 150 151 146 1 PlaneStress 11
element quad 124 146 151 152 147 1 PlaneStress 11
element quad 125 60 66 153 148 1 PlaneStress 11
element quad 126 148 153 154 149 1 PlaneStress 11
element quad 127 149 154 155 150 1 PlaneStress 11
element quad 128 150 155 156 151 1 PlaneStress 11
element quad 129 151 156 157 152 1 PlaneStress 11
element quad 130 66 72 158 153 1 PlaneStress 10
element quad 131 153 158 159 154 1 PlaneStress 10
element quad 132 154 159 160 155 1 PlaneStress 10
element quad 133 155 160 161 156 1 PlaneStress 10
element quad 134 156 161 162 157 1 PlaneStress 10
element quad 135 72 78 163 158 1 PlaneStress 10
element quad 136 158 163 164 159 1 PlaneStress 10
element quad 137 159 164 165 160 1 PlaneStress 10
element quad 138 160 165 166 161 1 PlaneStress 10
element quad 139 161 166 167 162 1 PlaneStress 10
element quad 140 78 84 168 163 1 PlaneStress 10
element quad 141 163 168 169 164 1 PlaneStress 10
element quad 142 164 169 170 165 1 PlaneStress 10
element quad 143 165 170 171 166 1 PlaneStress 10
element quad 144 166 171 172 167 1 PlaneStress 10
element quad 145 84 90 173 168 1 PlaneStress 10
element quad 146 168 173 174 169 1 PlaneStress 10
element quad 147 169 174 175 170 1 PlaneStress 10
element quad 148 170 175 176 171 1 PlaneStress 10
element quad 149 171 176 177 172 1 PlaneStress 10
element quad 150 90 96 178 173 1 PlaneStress 11
element quad 151 173 178 179 174 1 PlaneStress 11
element quad 152 174 179 180 175 1 PlaneStress 11
element quad 153 175 180 181 176 1 PlaneStress 11
element quad 154 176 181 182 177 1 PlaneStress 11
element quad 155 96 102 183 178 1 PlaneStress 11
element quad 156 178 183 184 179 1 PlaneStress 11
element quad 157 179 184 185 180 1 PlaneStress 11
element quad 158 180 185 186 181 1 PlaneStress 11
element quad 159 181 186 187 182 1 PlaneStress 11
element quad 160 112 111 188 189 1 PlaneStress 13
element quad 161 189 188 190 191 1 PlaneStress 13
element quad 162 191 190 192 193 1 PlaneStress 13
element quad 163 193 192 194 195 1 PlaneStress 13
element quad 164 195 194 196 197 1 PlaneStress 13
element quad 165 111 117 198 188 1 PlaneStress 13
element quad 166 188 198 199 190 1 PlaneStress 13
element quad 167 190 199 200 192 1 PlaneStress 13
element quad 168 192 200 201 194 1 PlaneStress 13
element quad 169 194 201 202 196 1 PlaneStress 13
element quad 170 117 122 203 198 1 PlaneStress 12
element quad 171 198 203 204 199 1 PlaneStress 12
element quad 172 199 204 205 200 1 PlaneStress 12
element quad 173 200 205 206 201 1 PlaneStress 12
element quad 174 201 206 207 202 1 PlaneStress 12
element quad 175 122 127 208 203 1 PlaneStress 12
element quad 176 203 208 209 204 1 PlaneStress 12
element quad 177 204 209 210 205 1 PlaneStress 12
element quad 178 205 210 211 206 1 PlaneStress 12
element quad 179 206 211 212 207 1 PlaneStress 12
element quad 180 127 132 213 208 1 PlaneStress 12
element quad 181 208 213 214 209 1 PlaneStress 12
element quad 182 209 214 215 210 1 PlaneStress 12
element quad 183 210 215 216 211 1 PlaneStress 12
element quad 184 211 216 217 212 1 PlaneStress 12
element quad 185 132 137 218 213 1 PlaneStress 12
element quad 186 213 218 219 214 1 PlaneStress 12
element quad 187 214 219 220 215 1 PlaneStress 12
element quad 188 215 220 221 216 1 PlaneStress 12
element quad 189 216 221 222 217 1 PlaneStress 12
element quad 190 137 142 223 218 1 PlaneStress 13
element quad 191 218 223 224 219 1 PlaneStress 13
element quad 192 219 224 225 220 1 PlaneStress 13
element quad 193 220 225 226 221 1 PlaneStress 13
element quad 194 221 226 227 222 1 PlaneStress 13
element quad 195 142 147 228 223 1 PlaneStress 13
element quad 196 223 228 229 224 1 PlaneStress 13
element quad 197 224 229 230 225 1 PlaneStress 13
element quad 198 225 230 231 226 1 PlaneStress 13
element quad 199 226 231 232 227 1 PlaneStress 13
element quad 200 147 152 233 228 1 PlaneStress 15
element quad 201 228 233 234 229 1 PlaneStress 15
element quad 202 229 234 235 230 1 PlaneStress 15
element quad 203 230 235 236 231 1 PlaneStress 15
element quad 204 231 236 237 232 1 PlaneStress 15
element quad 205 152 157 238 233 1 PlaneStress 15
element quad 206 233 238 239 234 1 PlaneStress 15
element quad 207 234 239 240 235 1 PlaneStress 15
element quad 208 235 240 241 236 1 PlaneStress 15
element quad 209 236 241 242 237 1 PlaneStress 15
element quad 210 157 162 243 238 1 PlaneStress 14
element quad 211 238 243 244 239 1 PlaneStress 14
element quad 212 239 244 245 240 1 PlaneStress 14
element quad 213 240 245 246 241 1 PlaneStress 14
element quad 214 241 246 247 242 1 PlaneStress 14
element quad 215 162 167 248 243 1 PlaneStress 14
element quad 216 243 248 249 244 1 PlaneStress 14
element quad 217 244 249 250 245 1 PlaneStress 14
element quad 218 245 250 251 246 1 PlaneStress 14
element quad 219 246 251 252 247 1 PlaneStress 14
element quad 220 167 172 253 248 1 PlaneStress 14
element quad 221 248 253 254 249 1 PlaneStress 14
element quad 222 249 254 255 250 1 PlaneStress 14
element quad 223 250 255 256 251 1 PlaneStress 14
element quad 224 251 256 257 252 1 PlaneStress 14
element quad 225 172 177 258 253 1 PlaneStress 14
element quad 226 253 258 259 254 1 PlaneStress 14
element quad 227 254 259 260 255 1 PlaneStress 14
element quad 228 255 260 261 256 1 PlaneStress 14
element quad 229 256 261 262 257 1 PlaneStress 14
element quad 230 177 182 263 258 1 PlaneStress 15
element quad 231 258 263 264 259 1 PlaneStress 15
element quad 232 259 264 265 260 1 PlaneStress 15
element quad 233 260 265 266 261 1 PlaneStress 15
element quad 234 261 266 267 262 1 PlaneStress 15
element quad 235 182 187 268 263 1 PlaneStress 15
element quad 236 263 268 269 264 1 PlaneStress 15
element quad 237 264 269 270 265 1 PlaneStress 15
element quad 238 265 270 271 266 1 PlaneStress 15
element quad 239 266 271 272 267 1 PlaneStress 15

timeSeries Path 1 -dt 1 -values { 0 0.001 0.002 0.001 0 -0.001 -0.002 -0.001 0 0.002 0.004 0.002 0 -0.002 -0.004 -0.002 0  }
set nPts 17 
timeSeries Constant 2 -factor 1

 # fixed base 
pattern Plain 1 2 {
  sp 1 1 0
  sp 1 2 0
  sp 2 1 0
  sp 2 2 0
  sp 13 1 0
  sp 13 2 0
  sp 19 1 0
  sp 19 2 0
  sp 25 1 0
  sp 25 2 0
  sp 31 1 0
  sp 31 2 0
  sp 37 1 0
  sp 37 2 0
  sp 43 1 0
  sp 43 2 0
  sp 49 1 0
  sp 49 2 0
  sp 55 1 0
  sp 55 2 0
  sp 61 1 0
  sp 61 2 0
  sp 67 1 0
  sp 67 2 0
  sp 73 1 0
  sp 73 2 0
  sp 79 1 0
  sp 79 2 0
  sp 85 1 0
  sp 85 2 0
  sp 91 1 0
  sp 91 2 0
  sp 97 1 0
  sp 97 2 0
}

 # gravity load 
pattern Plain 2 2 {
  load 197 0.0 -50
  load 232 0.0 -50
  load 272 0.0 -50
}

 # lateral displacement 
pattern Plain 3 1 {
  sp 196 1 1
  sp 197 1 1
  sp 202 1 1
  sp 207 1 1
  sp 212 1 1
  sp 217 1 1
  sp 222 1 1
  sp 227 1 1
  sp 232 1 1
  sp 237 1 1
  sp 242 1 1
  sp 247 1 1
  sp 252 1 1
  sp 257 1 1
  sp 262 1 1
  sp 267 1 1
  sp 272 1 1
}
set numNodes 272 
set rho 8.60914e-05 
set g -1.0 
set volumeOfWall 10.8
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
load 10 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 11 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 12 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 13 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 14 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 15 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 16 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 17 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 18 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 19 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 20 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 21 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 22 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 23 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 24 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 25 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 26 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 27 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 28 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 29 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 30 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 31 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 32 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 33 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 34 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 35 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 36 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 37 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 38 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 39 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 40 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 41 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 42 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 43 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 44 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 45 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 46 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 47 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 48 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 49 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 50 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 51 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 52 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 53 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 54 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 55 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 56 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 57 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 58 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 59 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 60 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 61 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 62 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 63 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 64 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 65 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 66 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 67 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 68 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 69 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 70 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 71 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 72 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 73 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 74 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 75 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 76 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 77 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 78 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 79 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 80 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 81 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 82 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 83 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 84 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 85 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 86 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 87 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 88 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 89 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 90 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 91 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 92 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 93 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 94 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 95 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 96 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 97 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 98 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 99 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 100 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 101 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 102 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 103 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 104 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 105 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 106 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 107 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 108 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 109 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 110 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 111 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 112 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 113 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 114 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 115 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 116 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 117 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 118 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 119 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 120 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 121 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 122 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 123 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 124 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 125 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 126 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 127 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 128 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 129 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 130 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 131 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 132 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 133 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 134 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 135 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 136 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 137 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 138 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 139 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 140 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 141 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 142 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 143 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 144 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 145 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 146 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 147 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 148 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 149 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 150 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 151 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 152 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 153 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 154 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 155 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 156 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 157 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 158 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 159 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 160 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 161 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 162 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 163 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 164 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 165 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 166 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 167 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 168 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 169 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 170 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 171 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 172 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 173 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 174 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 175 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 176 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 177 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 178 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 179 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 180 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 181 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 182 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 183 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 184 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 185 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 186 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 187 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 188 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 189 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 190 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 191 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 192 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 193 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 194 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 195 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 196 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 197 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 198 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 199 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 200 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 201 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 202 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 203 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 204 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 205 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 206 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 207 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 208 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 209 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 210 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 211 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 212 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 213 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 214 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 215 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 216 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 217 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 218 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 219 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 220 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 221 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 222 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 223 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 224 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 225 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 226 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 227 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 228 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 229 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 230 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 231 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 232 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 233 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 234 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 235 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 236 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 237 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 238 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 239 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 240 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 241 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 242 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 243 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 244 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 245 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 246 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 247 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 248 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 249 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 250 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 251 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 252 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 253 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 254 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 255 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 256 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 257 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 258 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 259 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 260 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 261 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 262 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 263 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 264 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 265 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 266 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 267 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 268 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 269 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 270 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 271 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
load 272 0.0 [expr ($volumeOfWall*$rho*$g)/$numNodes];#SELF-WEIGHT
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

lappend EDPNodes 11
lappend EDPNodes 12
lappend EDPNodes 18
lappend EDPNodes 24
lappend EDPNodes 30
lappend EDPNodes 36
lappend EDPNodes 42
lappend EDPNodes 48
lappend EDPNodes 54
eval "recorder Node -file $outPutFileName -node $EDPNodes -dof 1 disp"
lappend EDPNodes 111
lappend EDPNodes 112
lappend EDPNodes 117
lappend EDPNodes 122
lappend EDPNodes 127
lappend EDPNodes 132
lappend EDPNodes 137
lappend EDPNodes 142
lappend EDPNodes 147
eval "recorder Node -file $outPutFileName.2 -node $EDPNodes -dof 1 disp"
lappend EDPNodes 196
lappend EDPNodes 197
lappend EDPNodes 202
lappend EDPNodes 207
lappend EDPNodes 212
lappend EDPNodes 217
lappend EDPNodes 222
lappend EDPNodes 227
lappend EDPNodes 232
eval "recorder Node -file $outPutFileName.3 -node $EDPNodes -dof 1 disp"
lappend EDPNodes 1
lappend EDPNodes 2
lappend EDPNodes 13
lappend EDPNodes 19
lappend EDPNodes 25
lappend EDPNodes 31
lappend EDPNodes 37
lappend EDPNodes 43
lappend EDPNodes 49
eval "recorder Node -file $outPutFileName.4 -node $EDPNodes -dof 1 reaction"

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
