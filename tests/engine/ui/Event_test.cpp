// UI events: order, and changes to the listener list while it is being invoked.
#include "engine/ui/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::Event;

TEST(UiEvent, ListenersRunInOrderWithTheArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> seen;
    e.AddListener([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    e.AddListener([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    e.Invoke(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x"}));
    e.RemoveAllListeners();
    e.Invoke(1, "y");
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UiEvent, ChangesDuringInvokeTakeEffectSafely) {
    Event<> e;
    std::vector<std::string> seen;
    // First listener: replaces the whole list (remove-all, then add), as a dialog does when it
    // is shown again from its own button.
    e.AddListener([&] {
        seen.push_back("first");
        e.RemoveAllListeners();
        e.AddListener([&] { seen.push_back("replacement"); });
        for (int i = 0; i < 50; ++i) e.AddListener([] {});  // growth must not move running listeners
    });
    e.AddListener([&] { seen.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"})) << "removed listeners stop at once; added ones wait";
    EXPECT_EQ(e.listenerCount(), 51u);
    seen.clear();
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"replacement"}));
}

TEST(UiEvent, KeyedListenersCanBeRemovedAloneEvenFromInsideInvoke) {
    Event<> e;
    static const int kLink = 0;
    int keyed = 0, plain = 0, nested = 0;
    e.AddListener(&kLink, [&] {
        ++keyed;
        e.RemoveListener(&kLink);  // a one-shot link that unhooks itself
    });
    e.AddListener([&] {
        ++plain;
        if (plain == 1) {
            e.Invoke();  // nested: runs the current list; the keyed link is already gone
            ++nested;
        }
    });
    e.Invoke();
    EXPECT_EQ(keyed, 1);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(nested, 1);
    e.Invoke();
    EXPECT_EQ(keyed, 1);
    EXPECT_EQ(plain, 3);
    e.RemoveListener(nullptr);  // a null key matches nothing
    EXPECT_EQ(e.listenerCount(), 1u);
}

}  // namespace
