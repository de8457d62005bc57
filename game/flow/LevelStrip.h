#pragma once
// The rules the level strips share: levels come in blocks of five, the last of each a boss level,
// and a strip shows the block after the last passed level's block start.
namespace game::levelstrip {

inline constexpr int kBlockSize = 5;

/// Every level whose number is a multiple of 5.
inline bool IsBossLevel(int level) { return level % kBlockSize == 0; }

/// The strip's first level: (passed / 5, rounded down) x 5 + 1. Once all `levelCount` levels
/// are passed the last block stays: the last level is played again and no block follows it.
/// A count of 0 (no catalogue) keeps the plain rule.
inline int FirstLevel(int levelPassed, int levelCount) {
    if (levelCount > 0 && levelPassed >= levelCount) levelPassed = levelCount - 1;
    return levelPassed / kBlockSize * kBlockSize + 1;
}

}  // namespace game::levelstrip
