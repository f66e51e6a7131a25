#pragma once

#include <string>

namespace engine {

// The one data folder every data read goes through: the running scene loader's, else the
// built-in one.
std::string dataRoot();

}  // namespace engine
