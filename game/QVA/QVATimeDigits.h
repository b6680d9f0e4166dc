#pragma once
// The six digits a challenge timer shows for a time: minutes, seconds and hundredths, two each.
#include <array>
#include <cmath>

struct QVATimeDigits {
    // Minute tens, minute units, second tens, second units, hundredth tens, hundredth units.
    std::array<int, 6> digits{};

    static QVATimeDigits For(float seconds) {
        const int minutes = static_cast<int>(seconds / 60.0f);
        const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
        const int hundredths = static_cast<int>((seconds - std::trunc(seconds)) * 100.0f);
        return {{minutes / 10, minutes % 10, wholeSeconds / 10, wholeSeconds % 10, hundredths / 10,
                 hundredths % 10}};
    }
};
