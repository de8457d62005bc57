#pragma once
// The two speeds of a battle, held by the save manager for the run: the battle speed the start
// routine applies, and the speed-up speed of the HUD's speed button. The pre-battle panel settles
// them once per run: the remote "GameSpeed_Multiplier" and "GameSpeed_x2_Multiplier" when the
// remote configuration is ready, the built-in 1.3 and 2.15 otherwise.
namespace game {

struct GameSpeed {
    /// Settles both factors unless they were settled earlier in this run.
    static void Settle();
    /// The battle speed; 1 while it is unsettled, since 0 would freeze the battle.
    static float BattleSpeed();
};

}  // namespace game
