#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The pieces the menu generators write prefabs from: rect transforms, images, texts, objects and
// overrides as their JSON.
namespace game::prefab {

using Json = nlohmann::ordered_json;

extern const Json white;

// Whole numbers are written without a fraction.
Json num(double v);
// A rect at (x, y) of size w x h, anchored in the middle or, with top, at the top's middle.
Json rect(double x, double y, double w, double h, bool top = false);
// Scrolled content: hangs from the top of its view.
Json contentRect(double width, double height);
Json fullRect();
// Without a sprite the image is plain colour.
Json image(const Json& colour, const std::string& sprite, bool raycast);
Json text(const std::string& s, int size, const char* align = "MiddleCentre",
          const Json& colour = white);
Json sixWay(const std::vector<std::string>& six);
Json object(const std::string& name, Json components, Json children = Json::array(),
            bool active = true);
// The tile's click reaches the handler on the list's content.
Json binding(const std::string& component, const std::string& method);
// An override that sets fields of one component of the object at path.
Json change(const char* path, const std::string& component, Json set);

}  // namespace game::prefab
