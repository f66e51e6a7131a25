#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One problem in a data file: where it is and what is wrong.
struct DataProblem {
    std::string file;
    std::string path;   // object path inside the file
    std::string field;  // "Component.field", or empty
    std::string reason;
    std::string message() const;
};

// Thrown by a field codec with only the reason; the loader adds file, path and field.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown when a data file cannot be used; carries every problem found.
class DataError : public std::runtime_error {
  public:
    explicit DataError(std::vector<DataProblem> problems);
    const std::vector<DataProblem>& problems() const { return problems_; }

  private:
    std::vector<DataProblem> problems_;
};

}  // namespace engine
