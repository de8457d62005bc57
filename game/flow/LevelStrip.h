#pragma once
// The rules the level strips share: levels come in blocks of five, the last of each a boss level,
// and a strip shows the block after the last passed level's block start.
namespace game::levelstrip {

inline constexpr int kBlockSize = 5;

/// Every level whose number is a multiple of 5.
inline bool IsBossLevel(int level) { return level % kBlockSize == 0; }

/// The strip's first level: (passed / 5, rounded down) x 5 + 1.
inline int FirstLevel(int levelPassed) { return levelPassed / kBlockSize * kBlockSize + 1; }

}  // namespace game::levelstrip
