#pragma once
// The exceptions that end a step. The engine catches them at every callback and routine
// boundary, writes an `error` trace line and carries on with the next step.
#include <stdexcept>
#include <string>

namespace eng {

// Base of every failure that ends only the current step.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A lookup that expected its object found none (or the object was destroyed).
class MissingObject : public StepError {
 public:
  using StepError::StepError;
};

// Bad input that a step cannot go on with.
class BadInput : public StepError {
 public:
  using StepError::StepError;
};

// A content document (scene, prefab, bundle) that cannot be loaded; names file and path.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& why) { throw StepError(why); }

}  // namespace eng
