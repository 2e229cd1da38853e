#include "ValueRules.h"

#include "Diagnostics.h"
#include "JsonRead.h"

#include <cmath>
#include <iomanip>
#include <sstream>

const std::vector<UnitGuess> kStressUnits = {
    {"psi", 0.001}, {"MPa", 0.1450377}, {"GPa", 145.0377}, {"kPa", 1.450377e-4}, {"Pa", 1.450377e-7}};
const std::vector<UnitGuess> kLengthUnits = {{"ft", 12.0}, {"m", 39.37008}, {"cm", 0.3937008}, {"mm", 0.03937008}};

std::string roughText(double value) {
  if (std::fabs(value) >= 100.0) return numberText(std::round(value));
  std::ostringstream out;
  out << std::setprecision(3) << value;
  return out.str();
}

namespace {
bool within(double value, const Plausible& range) { return value >= range.low && value <= range.high; }

std::string rangeText(const Plausible& range) {
  if (std::isinf(range.high)) return numberText(range.low) + " " + range.unit + range.after + " or more";
  if (std::isinf(range.low)) return numberText(range.high) + " " + range.unit + range.after + " or less";
  return numberText(range.low) + " to " + numberText(range.high) + " " + range.unit + range.after;
}
}  // namespace

std::string implausible(double value, const std::string& shown, const Plausible& range) {
  if (within(value, range)) return "";
  std::string text = shown + ": " + range.what + " " + rangeText(range) + " in kip-inch-second";
  for (const UnitGuess& guess : *range.guesses) {
    const double converted = value * guess.factor;
    if (within(converted, range))
      return text + "; is it in " + guess.unit + " (" + roughText(converted) + " " + range.unit + ")?";
  }
  return text;
}

ValueRules::ValueRules(const json_t* entry, std::string path, Problems* problems)
    : entry_(entry), path_(std::move(path)), problems_(problems) {}

std::string ValueRules::at(const char* key) const { return path_ + "." + key; }

void ValueRules::add(bool error, const std::string& path, const std::string& reason) {
  problems_->push_back(Problem{error, path, reason});
}

bool ValueRules::positive(const char* key, const char* noun) {
  const json_t* value = jsonread::member(entry_, key);
  const std::string positiveNoun = std::string("a positive ") + noun;
  if (value == nullptr) {
    add(true, at(key), "required number is missing; read as 0, which is not " + positiveNoun);
    return false;
  }
  if (!json_is_number(value)) {
    add(true, at(key),
        std::string("expected a number, got ") + jsonread::kindName(value) + "; read as 0, which is not " +
            positiveNoun);
    return false;
  }
  const double number = json_number_value(value);
  if (number > 0.0) return true;
  add(true, at(key), std::string(key) + " " + numberText(number) + " is not " + positiveNoun);
  return false;
}

bool ValueRules::notNegative(const char* key, const char* noun) {
  const json_t* value = jsonread::member(entry_, key);
  if (value == nullptr || !json_is_number(value) || json_number_value(value) >= 0.0) return true;
  add(true, at(key),
      std::string(key) + " " + numberText(json_number_value(value)) + " is not " + noun + " of 0 or more");
  return false;
}

bool ValueRules::countNotNegative(const char* key) {
  const json_t* value = jsonread::member(entry_, key);
  if (value == nullptr || !json_is_integer(value) || jsonread::readInt(value) >= 0) return true;
  add(true, at(key),
      std::string(key) + " " + std::to_string(jsonread::readInt(value)) + " is not a count of 0 or more");
  return false;
}

void ValueRules::plausible(const char* key, const Plausible& range) {
  const json_t* value = jsonread::member(entry_, key);
  if (value == nullptr || !json_is_number(value)) return;
  const double number = json_number_value(value);
  const std::string warning = implausible(number, numberText(number), range);
  if (!warning.empty()) add(false, at(key), warning);
}
