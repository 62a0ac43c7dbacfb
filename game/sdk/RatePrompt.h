#pragma once
// Stand-in for the rate-this-app package: conditions, a prompt with ok and cancel, and its
// statistics kept in stored settings ("RateBox.*"). "ok" opens the store page; "cancel"
// postpones the next prompt by the cool-down.
//
// The internet-connection condition is taken as met: the stand-in has no network to ask.
#include <cstdint>
#include <functional>
#include <string>

class RatePrompt {
  public:
    struct Conditions {
        bool requireInternetConnection = true;
        int32_t minLaunchCount = 0;
        int32_t minCustomEventCount = 0;
        float delayAfterInstallSeconds = 0;
        float delayAfterLaunchSeconds = 1;
        float postponeCooldownSeconds = 172800;
    };
    enum class Answer { Ok, Cancel };
    // The window's dialog: shows the texts and answers once.
    using Presenter =
        std::function<void(const std::string& title, const std::string& description, const std::string& ok,
                           const std::string& cancel, std::function<void(Answer)> answer)>;

    static void Init(const std::string& storeLink, const Conditions& conditions);
    static void SetDebugMode(bool debug);
    [[nodiscard]] static bool DebugMode();
    static void SetIosInAppReview(bool enabled);
    [[nodiscard]] static bool CheckConditionsAreMet();
    // Shows the prompt when the conditions are met; true when it was shown.
    static bool Show(const std::string& title, const std::string& description, const std::string& ok,
                     const std::string& cancel);
    static void ClearStatistics();
    // Counts this run as one launch and remembers the first one as the install time.
    static void CountLaunch();
    static void SetPresenter(Presenter presenter);
    // The last prompt's texts, for tests and the bot; empty when none was shown.
    [[nodiscard]] static const std::string& LastShownTitle();
    // Answers the prompt that is showing (the bot; the window's dialog calls its own callback).
    static void AnswerShowing(Answer answer);
    // For tests: the clock in unix seconds.
    static void SetClock(std::function<int64_t()> clock);
    static void Reset();
};
