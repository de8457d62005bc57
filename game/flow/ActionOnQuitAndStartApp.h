#pragma once
// Makes every app run compare the balance tables with the remote values again. The tables check
// once per run and remember it in the save record's four "...BalanceChecked" flags; this clears
// them and saves when the app loses focus or quits, so the next run (or the next scene, after a
// focus loss) reads the remote values afresh. The loading and the main scene each hold one.
#include "engine/Component.h"

namespace game {

class ActionOnQuitAndStartApp : public engine::Component {
public:
    static constexpr const char* kQuitLog = "Set default params flag";

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    /// Clears the four balance flags and writes the record at once (the app may stop before
    /// another frame).
    static void SetDefaultParamsFlag();
};

}  // namespace game
