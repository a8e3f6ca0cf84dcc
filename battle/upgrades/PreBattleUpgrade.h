// An upgrade bought before a battle (base health, food production); its level lasts one age.
#pragma once

#include <string>

class PreBattleUpgrade {
public:
    std::string id;

    // The stored integer under id + "_Level", default 0.
    int Level() const;
    void SetLevel(int level);
    void ResetLevel() { SetLevel(0); }
};
