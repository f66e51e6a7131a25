// `diver validate` measures every fixed text in every language with the game's font, laid out
// on the default window: each must fit its rectangle, shrunk to no less than 60 % of its size,
// without breaking a word.
#include <cmath>

#include "engine/render/TextCache.h"
#include "engine/scene/DataChecks.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/menu/FixedTexts.h"

namespace game {

namespace {

using Problems = std::vector<engine::DataProblem>;

void checkTextFit(engine::TextCache& font, const engine::Object& root, const std::string& file,
                  Problems& out) {
    forEachPlaced(root, checkedScreen,
                  [&](const engine::Object& o, const engine::Placement& p, float scale) {
                      const auto* text = o.getComponent<engine::Text>();
                      if (!text || text->fontSize <= 0) return;
                      const glm::ivec2 box(static_cast<int>(std::floor(p.rect.size.x * scale)),
                                           static_cast<int>(std::floor(p.rect.size.y * scale)));
                      const int size =
                          static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
                      // Scaled to nothing, as an animation starts it: measured when it plays.
                      if (size < 1) return;
                      const auto six = versions(o);
                      for (size_t i = 0; i < six.size(); ++i) {
                          if (font.fit(six[i], size, box).fits) continue;
                          out.push_back({file, o.path(), "Text.text",
                                         "\"" + six[i] + "\" (language " + std::to_string(i) +
                                             ") does not fit " + pathEnd(o) + " (" +
                                             std::to_string(box.x) + "x" + std::to_string(box.y) +
                                             " px at font size " + std::to_string(size) +
                                             ") even shrunk to 60 %, or breaks a word"});
                      }
                  });
}

const bool textFitCheckRegistered =
    engine::DataChecks::add([](engine::SceneLoader& loader, Problems& problems) {
        engine::TextCache font(loader.dataDir());
        if (!font.ready()) {
            problems.push_back({loader.dataDir(), "", "", "no font to measure the texts with"});
            return;
        }
        engine::DataChecks::forEachTree(
            loader,
            [&](const engine::Object& root, const std::string& file, bool, Problems& found) {
                checkTextFit(font, root, file, found);
            },
            problems);
    });

}  // namespace

}  // namespace game
