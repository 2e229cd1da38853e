// wallmesh: reads a BIM document and writes its SAM document.
//
//   wallmesh fileNameBIM fileNameSAM nL nH beta An Ap Bn

#include "ConcreteShearWall.h"
#include "ExitStatus.h"
#include "JsonRead.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const kUsage = "ERROR: correct usage: wallmesh fileNameBIM fileNameSAM nL nH beta An Ap Bn ";

/// The leading decimal integer of an argument, 0 when there is none;
/// values past 32 bits are held at the nearest 32-bit bound.
int32_t countArgument(const char* text) {
  int32_t value = 0;
  bool overflow = false;
  leadingInt(text, &value, &overflow);
  return value;
}

/// The leading real number of an argument, 0.0 when there is none; false
/// when it is not finite (the SAM document can hold no such number).
bool realArgument(const char* name, const char* text, double* value) {
  *value = std::strtod(text, nullptr);
  if (std::isfinite(*value)) return true;
  std::cerr << "wallmesh: error: " << name << ": not a finite number: " << text << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::cout << kUsage << std::endl;
    return kExitSuccess;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "wallmesh " << WALL_VERSION << std::endl;
    return kExitSuccess;
  }
  if (argc != 9) {
    std::cout << kUsage << std::endl;
    return kExitUsage;
  }
  const int32_t nLValue = countArgument(argv[3]);
  const int32_t nHValue = countArgument(argv[4]);
  double parameters[4];
  const char* names[4] = {"beta", "An", "Ap", "Bn"};
  bool finite = true;
  for (int i = 0; i < 4; ++i) finite = realArgument(names[i], argv[5 + i], &parameters[i]) && finite;
  if (!finite) return kExitUsage;

  // The model lives to the end of the process and is never destroyed: the
  // operating system takes back its memory faster than freeing every node
  // and element of a large mesh one by one would.
  ConcreteShearWall& model = *new ConcreteShearWall();
  model.initConcrete(parameters[0], parameters[1], parameters[2], parameters[3]);
  const int32_t status = model.readBIM(argv[1]);
  if (status == kReadUnknownSection) return kExitUnsupported;
  if (status == kReadRejected) return kExitBadInput;
  if (model.writeSAM(argv[2], nLValue, nHValue) != 0) return kExitBadInput;
  std::cout << "SAM file created successfully. " << std::endl;
  return kExitSuccess;
}
