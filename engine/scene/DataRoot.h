#pragma once

#include <string>

namespace engine {

// The one data folder every data read goes through: the running scene loader's, else the
// installed or build tree's one.
std::string dataRoot();

}  // namespace engine
