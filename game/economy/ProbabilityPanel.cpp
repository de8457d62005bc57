/*
 * Turns the draw count into five percentage texts and writes them to the panel's fields when it is
 * enabled. OddsTexts takes the chances from ProbabilityHandler, gives gold the remainder and
 * passes the numbers through FormatPercent. Nothing is cached, so the texts follow the saved count
 * at each enabling.
 */
#include "game/economy/ProbabilityPanel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/economy/ProbabilityHandler.h"

namespace game {

std::string ProbabilityPanel::FormatPercent(float value, int decimals) {
    // Every float's exact decimal expansion ends within 150 places; these magnitudes within 40.
    // Rounding those exact digits by hand makes a true half go away from zero, where the
    // standard formatting would round it to even.
    char digits[128];
    // Widening a float to double is exact, and dropping the sign lets one carry loop round both
    // signs away from zero.
    const double exact = static_cast<double>(std::fabs(value));
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, exact, std::chars_format::fixed, 60);
    if (ec != std::errc()) return "0%";
    std::string text(digits, end);
    const size_t point = text.find('.');
    std::string kept = text.substr(0, point + 1 + static_cast<size_t>(decimals));
    if (decimals == 0) kept.pop_back();
    // With one decimal, 9.96 keeps 9.9 and the dropped 6 rounds up: both nines become 0, the loop
    // runs off the front, and the inserted 1 gives 10.0.
    const bool up = point + 1 + static_cast<size_t>(decimals) < text.size() &&
                    text[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (up) {
        // Carry through the kept digits, right to left, past the point.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '.') continue;
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                continue;
            }
            ++kept[static_cast<size_t>(i)];
            break;
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    // A value such as -0.04 rounds to 0.0 and loses its minus.
    const bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0' || c == '.'; });
    if (value < 0 && !zero) kept.insert(kept.begin(), '-');
    return kept + "%";
}

std::array<std::string, 5> ProbabilityPanel::OddsTexts(int drawsMade) {
    const float heroes = ProbabilityHandler::HeroChance(drawsMade);
    const float gems = ProbabilityHandler::GemChance(drawsMade);
    const float perHero = heroes / 3.f;
    std::string heroText;
    if (perHero != std::floor(perHero))
        heroText = drawsMade < PerHeroFromDraw ? FormatPercent(heroes, 2) : FormatPercent(perHero, 1);
    else
        heroText = FormatPercent(heroes, 1);
    // After 29 draws heroes hold 100 and gems about 0.59, which would leave gold below zero; the
    // floor of 0 makes it show 0.0%.
    const float gold = std::max(100.f - gems - heroes, 0.f);
    std::array<std::string, 5> texts{heroText, heroText, heroText, FormatPercent(gems, 1), FormatPercent(gold, 1)};
    for (std::string& text : texts)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return texts;
}

void ProbabilityPanel::OnEnable() {
    const std::array<std::string, 5> texts = OddsTexts(GlobalValue::Record().LootRewardCount);
    // Fields beyond the fifth repeat the gold text, since the index is capped.
    for (size_t i = 0; i < _texts.size(); ++i)
        if (engine::ui::Text* t = _texts[i].get()) t->SetText(texts[std::min(i, texts.size() - 1)]);
}

void ProbabilityPanel::Start() {
    if (engine::ui::Button* b = _closeButton.get()) _close = b->onClick.Connect([this] { gameObject().SetActive(false); });
}

// The click handler captures this panel, so it must not outlive it.
void ProbabilityPanel::OnDestroy() { _close.Disconnect(); }

}  // namespace game
