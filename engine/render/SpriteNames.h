#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

// The texts that the stored fields of the tree's components hold, shown or not, in tree order,
// that `isSprite` takes for sprite names: the images' own sprites and the faces other components
// switch them to. A list of names is a pool to pick from rather than a face, and is left out;
// so are the parts of the tree not yet read.
std::vector<std::string> spriteNamesIn(const Object& root,
                                       const std::function<bool(const std::string&)>& isSprite);

}  // namespace engine
