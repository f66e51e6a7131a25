/*
 * Checks a ClickBinding, which names its receiver by target object, component type and method as
 * text. The receiver component is registered under a name of its own, so the strings in the tests
 * go through the type registry. One test follows clicks through to the method call; the other
 * reads problem() for one good setting and several faulty ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/ClickBinding.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

struct Receiver : Component {
    std::vector<Object*> got;
    void onTile(Object& o) { got.push_back(&o); }
    // Registered but without an Object parameter, so a binding can name it and be told it does not
    // fit.
    void plain() {}
    static void describe(TypeBuilder<Receiver>& t) {
        t.method("onTile", &Receiver::onTile).method("plain", &Receiver::plain);
    }
};
// Initialised before main runs the tests, so the name is known by the time a binding looks it up.
const bool registered = TypeRegistry::instance().add<Receiver>("BindingReceiver");

}  // namespace

TEST(ClickBinding, ATapOrASentClickCallsTheMethodWithTheClickedObject) {
    Ui ui;
    Object& list = Ui::element(ui.canvas, "List", {0, 0}, {400, 400});
    auto& receiver = list.addComponent<Receiver>();
    Object& tile = Ui::element(list, "Tile", {0, 0}, {100, 100});
    auto& b = tile.addComponent<ClickBinding>();
    b.target = &list;
    b.component = "BindingReceiver";
    b.method = "onTile";
    ui.tap(Ui::centre(tile));
    Ui::element(ui.canvas, "Cover", {0, 0}, {400, 400});  // over the tile from now on
    ui.tap(Ui::centre(tile));
    ui.events.clickObject(tile);
    ui.frame();
    // Three clicks, two calls: the tap after Cover was added lands on Cover, while clickObject
    // reaches the tile without a hit test.
    EXPECT_EQ(receiver.got, (std::vector<Object*>{&tile, &tile}));
}

TEST(ClickBinding, ProblemsNameTheFieldAndWhatIsWrong) {
    Ui ui;
    Object& list = Ui::element(ui.canvas, "List", {0, 0}, {400, 400});
    list.addComponent<Receiver>();
    Object& other = Ui::element(ui.canvas, "Other", {0, 0}, {10, 10});
    struct Case {
        Object* target;
        const char* component;
        const char* method;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {&list, "BindingReceiver", "onTile", ""},
        {&list, "Nothing", "onTile", "component: no component type \"Nothing\""},
        {&list, "BindingReceiver", "plain", "method: BindingReceiver.plain takes no object"},
        {&list, "BindingReceiver", "gone",
         "method: BindingReceiver has no method \"gone\" taking an object"},
        {nullptr, "BindingReceiver", "onTile", "target: no object"},
        {&other, "BindingReceiver", "onTile", "target: \"Canvas/Other\" has no BindingReceiver"},
    };
    Object& tile = Ui::element(list, "Tile", {0, 0}, {100, 100});
    auto& b = tile.addComponent<ClickBinding>();
    // One binding serves all cases, so each sets all three fields and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        b.target = c.target;
        b.component = c.component;
        b.method = c.method;
        EXPECT_EQ(b.problem(), c.problem);
    }
}
