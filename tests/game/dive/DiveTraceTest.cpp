// Every pose and contact of two whole dives, against a trace recorded from an earlier build: any
// change to the engine's arithmetic or contact order shows as the first frame that differs.
// DIVER_RECORD_TRACES=1 writes the traces anew (only after a deliberate change of behaviour).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/dive/RunRecord.h"
#include "game/dive/VictoryMenu.h"
#include "tests/support/GameFixture.h"

namespace {

// The %a format prints each float in exact hexadecimal, so a change in the last bit shows in the
// text; a rounded decimal could hide it.
void hexTo(std::ostream& out, const glm::vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%a %a %a", double(v.x), double(v.y), double(v.z));
    out << buf;
}

// Writes every contact its object receives into the shared trace.
class ContactTrace : public engine::Component {
  public:
    explicit ContactTrace(std::vector<std::string>& out) : out_(out) {}
    void onTriggerEnter(engine::Component& other) override {
        out_.push_back("trigger " + object().path() + " <- " + other.object().path());
    }
    void onCollisionEnter(const engine::Collision& c) override {
        std::ostringstream s;
        s << "collision " << object().path() << " <- " << c.other->object().path() << " at ";
        hexTo(s, c.point);
        s << " normal ";
        hexTo(s, c.normal);
        s << " speed ";
        hexTo(s, c.relativeVelocity);
        out_.push_back(s.str());
    }

  private:
    // The fixture's trace, held by reference, so contact lines and pose lines share one list in
    // the order they happen.
    std::vector<std::string>& out_;
};

// Mixes in one byte at a time, FNV-1a style: xor first, then multiply, with the overflow wrapping
// as unsigned arithmetic does. The running hash goes in and comes out, so calls chain and their
// order counts.
uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class DiveTraceTest : public test::GameFixture {
  protected:
    // Every object's world pose in tree order, as one hash; the body's pose in full.
    void tracePoses() {
        // The start value and the order of the walk are part of every recorded hash; changing
        // either makes the stored traces useless.
        uint64_t h = 1469598103934665603ull;
        for (const engine::Scene* s : {&engine().activeScene(), &engine().keptScene()})
            for (auto& r : s->roots())
                r->forEach([&](engine::Object& o) {
                    const glm::vec3 p = o.transform().position();
                    const glm::quat q = o.transform().rotation();
                    const glm::vec3 sc = o.transform().lossyScale();
                    // Raw bytes are hashed, so even 0.0 and -0.0 count as different.
                    h = mix(h, &p, sizeof p);
                    h = mix(h, &q, sizeof q);
                    h = mix(h, &sc, sizeof sc);
                });
        std::ostringstream line;
        line << "frame " << engine().time().frameCount << " poses " << std::hex << h << " body ";
        engine::Object* body = find("Level/Diver/Body");
        if (body) {
            hexTo(line, body->transform().position());
            const glm::quat q = body->transform().rotation();
            // The w part is left out of the text, but the hash above covers it.
            hexTo(line << " ", glm::vec3(q.x, q.y, q.z));
        }
        trace.push_back(line.str());
    }

    // Reaches only the objects that exist when it is called, so anything a test adds to the scene
    // must be there first.
    void watchContacts() {
        for (auto& r : engine().activeScene().roots())
            r->forEach([&](engine::Object& o) {
                if (o.getComponent<engine::Collider>()) o.addComponent<ContactTrace>(trace);
            });
    }

    // Contacts are written while the frame runs, so they stand before that frame's pose line.
    void frame() {
        GameFixture::frame();
        tracePoses();
    }

    // Plays the Garden01 dive of the runner's "tap@5 tap@30 hold@45-120", frame by frame.
    void playDive(int maxFrames) {
        engine::Input& input = engine().input();
        const glm::vec2 centre = input.screenCentre();
        // Starts at 2 because the tests have already played frame 1 themselves. Input is set
        // before the frame that should see it: the hold is down for frames 45 to 119 and lifted
        // for frame 120.
        for (int f = 2; f < maxFrames; ++f) {
            if (f == 5 || f == 30) {
                input.pointerDown(centre);
                input.pointerUp(centre);
            }
            if (f == 45) input.pointerDown(centre);
            if (f == 120) input.pointerUp(centre);
            frame();
            // Checked after the frame is traced, so the frame that finishes the result is the last
            // one in the trace.
            if (game::RunRecord::resultFinished(engine())) break;
        }
    }

    void expectTrace(const std::string& name) {
        const std::string path = std::string(DIVER_TEST_DATA) + "/dive/" + name + ".trace";
        // Only the exact value 1 records. Recording returns before any comparison, so such a run
        // says nothing about whether the dive still matches.
        if (const char* rec = std::getenv("DIVER_RECORD_TRACES");
            rec && std::strcmp(rec, "1") == 0) {
            std::ofstream out(path);
            for (auto& l : trace) out << l << "\n";
            return;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in) << "no trace at " << path;
        std::vector<std::string> golden;
        for (std::string l; std::getline(in, l);) golden.push_back(l);
        // The shared part is compared first, so a dive that goes another way is reported at its
        // first differing line and not just as a wrong length.
        const size_t n = std::min(golden.size(), trace.size());
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(trace[i], golden[i]) << name << ": line " << i + 1 << " differs";
        ASSERT_EQ(trace.size(), golden.size()) << name << ": the dive is of another length";
    }

    std::vector<std::string> trace;
};

TEST_F(DiveTraceTest, Garden01DivePlaysAsRecorded) {
    rt->loadScene("Garden01");
    // Calls the base version on purpose: this first frame gets no pose line, and the contacts are
    // not watched yet.
    GameFixture::frame();
    watchContacts();
    playDive(2000);
    // Comes before expectTrace so that a dive cut off by the frame limit is neither compared nor
    // recorded.
    ASSERT_TRUE(game::RunRecord::resultFinished(engine()));
    expectTrace("Garden01");
}

// A crate in the flight path: the crash, then the limbs falling as a ragdoll onto the ground.
TEST_F(DiveTraceTest, CrashDivePlaysAsRecorded) {
    rt->loadScene("Garden01");
    GameFixture::frame();
    engine::Object& crate = engine().activeScene().createRoot("Crate");
    crate.setTag("Collision");
    const glm::vec3 body = find("Level/Diver/Body")->transform().position();
    crate.transform().setPosition(body + glm::vec3(0.0f, 5.0f, 0.5f));
    crate.addComponent<engine::BoxCollider>().size = {4.0f, 0.4f, 4.0f};
    // Called after the crate has its collider, so the crate's own contacts are traced too.
    watchContacts();
    playDive(600);
    auto* menu = find("Level/Canvas/VictoryMenu")->getComponent<game::VictoryMenu>();
    // Makes sure the crate was really hit before the trace is compared or written. The result need
    // not be finished within the 600 frames.
    ASSERT_TRUE(menu->hitCollision);
    expectTrace("Crash");
}

}  // namespace
