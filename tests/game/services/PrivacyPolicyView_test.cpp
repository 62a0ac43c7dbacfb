// The terms-of-service view on the service screens, the ad-mediation anchor, and what survives a
// scene change.
#include "game/services/PrivacyPolicyView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LinkHandlerForTextWithURLClickability.h"
#include "game/services/MediationAnchor.h"
#include "tests/game/services/ServiceScreensFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Runs the terms view inside the real game scene the fixture builds, driving it through its static
// calls and through scripted taps on the card. Three signs are compared: whether the panel is
// active, the global time scale, and the finished event, which SetUp counts. Accepting and
// skipping the terms both raise that event, but only accepting sets policyFinished. The last test
// leaves the view itself and checks that the service canvas and the mediation anchor stay single
// when another scene tries to build them again.
class PrivacyPolicyViewTest : public service_test::ServiceScreensTest {
  protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        // Has to follow the base SetUp, which resets the view's static state before it starts the
        // game.
        PrivacyPolicyView::TOSFinished.AddListener([this] { ++finished; });
    }
    PrivacyPolicyView& View() { return *screens.privacyPolicy; }
    // ActiveInHierarchy also counts a switched-off parent as hidden, so this asks whether the
    // panel could really be seen.
    bool PanelVisible() { return View().SettingsCanvas && View().SettingsCanvas->ActiveInHierarchy(); }
    engine::Object& AcceptButton() { return *View().SettingsCanvas->Find("Card/Accept"); }

    int finished = 0;
};

TEST_F(PrivacyPolicyViewTest, ShownTermsPauseTheGameUntilAccepted) {
    ASSERT_EQ(PrivacyPolicyView::inst.get(), &View());
    EXPECT_FALSE(PanelVisible());
    PrivacyPolicyView::ShowPolicy();
    game.Step();
    EXPECT_TRUE(PanelVisible());
    EXPECT_EQ(engine::Time::timeScale, 0);

    // Opened after the terms are up, so the count covers the tap alone.
    testing_support::LogCapture log;
    // The tap steps two frames itself, press then release, so the results can be read at once,
    // even though the time scale is still 0 when it starts.
    TapOn(AcceptButton());
    EXPECT_EQ(log.CountContaining("TOS ACCEPTED"), 1);
    EXPECT_FALSE(PanelVisible());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(PrivacyPolicyView::policyFinished);
    EXPECT_EQ(finished, 1);
}

TEST_F(PrivacyPolicyViewTest, PolicyNotNeededFinishesWithoutShowing) {
    PrivacyPolicyView::PolicyNotNeeded();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(PanelVisible());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(PrivacyPolicyView::policyFinished) << "nothing was accepted";
}

TEST_F(PrivacyPolicyViewTest, ASecondViewDoesNotReplaceTheFirst) {
    engine::Object& other = engine::CreateObject("OtherTerms");
    engine::Object& otherPanel = engine::CreateObject("Panel", &other);
    // Switched off by hand before the second view gets it, so finding it still off at the end
    // shows that ShowPolicy went to the first view's panel.
    otherPanel.SetActive(false);
    auto& second = other.AddComponent<PrivacyPolicyView>();
    second.SettingsCanvas = &otherPanel;
    game.Step();
    EXPECT_EQ(PrivacyPolicyView::inst.get(), &View());
    PrivacyPolicyView::ShowPolicy();
    EXPECT_TRUE(PanelVisible());
    EXPECT_FALSE(otherPanel.activeSelf());
}

TEST_F(PrivacyPolicyViewTest, TermsLinksOpenInTheBrowser) {
    // A made-up font: each byte is half the font size wide and a line is 1.2 sizes high, so ten
    // characters at size 20 measure 100 by 24. It is set before the terms are shown, so the link
    // positions don't hang on real glyphs.
    LinkHandlerForTextWithURLClickability::measurer = [](const std::string& text, float size, bool) {
        return engine::Vector2(0.5f * size * static_cast<float>(text.size()), 1.2f * size);
    };
    PrivacyPolicyView::ShowPolicy();
    game.Step();
    // Find a point on the privacy link by sweeping the terms text, then tap it for real.
    auto& links = *screens.termsLinks;
    const engine::UiRect r = engine::ui::RectTransform::Of(links.gameObject()).worldRect();
    engine::Vector2 target{-1, -1};
    // Goes through the rectangle in steps of 4, starting 2 units inside the edge. With r.y 100 and
    // height 50 the rows are 148, 144 and so on to 104. The break leaves only the inner loop;
    // target.x no longer being negative ends the outer one.
    for (float y = r.y + r.height - 2; y > r.y && target.x < 0; y -= 4)
        for (float x = r.x + 2; x < r.x + r.width; x += 4)
            if (const auto* link = links.LinkAt({x, y});
                link && link->id == "https://parlour.example/privacy") {
                target = {x, y};
                break;
            }
    ASSERT_GE(target.x, 0) << "the privacy link is not on the terms card";
    TapAt(target);
    ASSERT_EQ(OpenedUrls().size(), 1u);
    EXPECT_EQ(OpenedUrls()[0], "https://parlour.example/privacy");
    EXPECT_TRUE(PanelVisible()) << "reading the policy does not accept it";
}

TEST_F(PrivacyPolicyViewTest, ServiceScreensAndOneAnchorOutliveSceneChanges) {
    EXPECT_FALSE(MediationAnchor::Instance) << "the anchor waits one frame";
    game.Step();
    MediationAnchor* anchor = MediationAnchor::Instance.get();
    ASSERT_NE(anchor, nullptr);

    engine::SceneManager::Register("Other", [](engine::Scene& scene) {
        // The next scene brings its own anchor and asks for the service screens again.
        engine::Runtime::Get()
            .CreateObject("MediationAnchor", nullptr, &scene)
            .AddComponent<MediationAnchor>();
        BuildServiceScreens(scene);
    });
    // Handles from before the load, to compare with what is alive after it.
    const ServiceScreens before = screens;
    engine::SceneManager::LoadScene("Other");
    game.Step(3);
    EXPECT_EQ(MediationAnchor::Instance.get(), anchor);
    int anchors = 0;
    // Looks through the roots of every loaded scene, since a survivor need not belong to the
    // active one. The newcomer is created without a parent, so it would be counted here too.
    for (engine::Scene* scene : engine::Runtime::Get().scenes())
        for (const auto& root : scene->rootObjects())
            if (root->GetComponent<MediationAnchor>()) ++anchors;
    EXPECT_EQ(anchors, 1) << "the newcomers removed themselves";

    ASSERT_TRUE(before.canvas);
    EXPECT_EQ(before.canvas->sortOrder, kServiceScreensSortOrder);
    EXPECT_EQ(PrivacyPolicyView::inst.get(), before.privacyPolicy.get());
    // Asking once more hands back the existing screens, recognised by the same ad view.
    EXPECT_EQ(BuildServiceScreens(*engine::Runtime::Get().activeScene()).sponsoredAd.get(),
              before.sponsoredAd.get())
        << "built once per run";
    int canvases = 0;
    for (engine::Scene* scene : engine::Runtime::Get().scenes())
        for (const auto& root : scene->rootObjects())
            if (root->name() == "ServiceScreens") ++canvases;
    EXPECT_EQ(canvases, 1);
}

}  // namespace
