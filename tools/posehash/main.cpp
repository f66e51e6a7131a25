// Plays every star witness, and the dive of the benchmarks on every level, and prints one hash
// per dive of every object's pose and active flag after every frame and of the store at the
// end: two builds that print the same lines play the same game, bit for bit.
//
//   posehash [--shard I/N] [--data DIR]
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InstallPaths.h"
#include "engine/core/Object.h"
#include "tools/starsearch/DivePlay.h"

namespace {

// Running 64-bit hash: each byte is xored in, then multiplied, so the order of the add calls
// matters as much as the values. The multiplication relies on unsigned wraparound.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Takes the raw bytes of v, so T must hold plain values without pointers or padding. A
    // std::string added this way would hash its address, which can change between runs.
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

// Adds the object before its children, in child order. Inactive objects are walked like the
// others, so a change inside a hidden subtree shows up too.
void addTree(Hash& hash, const engine::Object& o) {
    const engine::Transform& t = o.transform();
    hash.add(t.localPosition());
    hash.add(t.localRotation());
    hash.add(t.localScale());
    hash.add(o.activeSelf());
    for (const auto& c : o.children()) addTree(hash, *c);
}

void addScene(Hash& hash, const engine::Scene& scene) {
    for (const auto& r : scene.roots())
        if (r) addTree(hash, *r);
}

// The callback runs inside playDive after each step, while the engine still exists; the outcome is
// added once the dive is over.
uint64_t diveHash(const starsearch::DiveSpec& dive, int frames, int afterEnd) {
    Hash hash;
    const auto out = starsearch::playDive(dive, frames, afterEnd, [&](engine::Engine& e, int) {
        addScene(hash, e.keptScene());
        addScene(hash, e.activeScene());
    });
    hash.add(out.endFrame);
    hash.add(out.frames);
    // starKeys is a sorted map, so the order is the same in every run.
    for (const auto& [key, value] : out.starKeys) {
        hash.add(key.data(), key.size());
        hash.add(value);
    }
    return hash.h;
}

struct Dive {
    std::string name;
    starsearch::DiveSpec spec;
    int frames = 0, afterEnd = 0;
};

std::vector<Dive> allDives(const std::string& data) {
    std::vector<Dive> dives;
    std::ifstream in(data + "/tables/witnesses.json");
    // With exceptions off, a missing or malformed file gives a discarded document, and the list
    // then holds the level dives only.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_discarded() && doc.contains("witnesses"))
        for (const auto& w : doc["witnesses"])
            dives.push_back({w["key"],
                             {w["scene"], w["stat"], w["trick"], w["input"], ":memory:", data},
                             w["frames"],
                             w["afterEnd"]});
    std::vector<std::string> levels;
    for (const auto& e : std::filesystem::directory_iterator(data + "/levels"))
        if (e.path().extension() == ".json") levels.push_back(e.path().stem().string());
    // directory_iterator promises no order. Sorting keeps the printed lines, and each dive's place
    // in the shards, the same everywhere.
    std::sort(levels.begin(), levels.end());
    // The benchmarks' dive, played on to its result.
    for (const auto& l : levels)
        dives.push_back(
            {l + "Dive", {l, 1, 0, "tap@5 tap@30 hold@45-120", ":memory:", data}, 2000, 0});
    return dives;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = engine::defaultDataFolder();
    int shard = 0, shards = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--shard") && i + 1 < argc &&
            std::sscanf(argv[i + 1], "%d/%d", &shard, &shards) == 2 && shards > 0) {
            ++i;
        } else if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            data = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--shard I/N] [--data DIR]\n", argv[0]);
            return 2;
        }
    }
    const std::vector<Dive> dives = allDives(data);
    // Shards count from 0: with 1/4 this plays dives 1, 5, 9 and so on, so shards 0 to 3 together
    // play each dive once.
    for (size_t i = static_cast<size_t>(shard); i < dives.size(); i += static_cast<size_t>(shards))
        std::printf("%s %016llx\n", dives[i].name.c_str(),
                    static_cast<unsigned long long>(
                        diveHash(dives[i].spec, dives[i].frames, dives[i].afterEnd)));
    return 0;
}
