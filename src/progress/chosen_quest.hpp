#pragma once
// The quest the player chose last: its character number, 0 until the first choice, then kept
// across the scenes for the rest of the run. A quest button sets it (QuestManager::characterNumber
// is this value); the battle and the result screen read it as they start. Held in the engine's
// per-run context, so that every engine, and so every test host, starts with none chosen.
struct ChosenQuest {
  int characterNumber = 0;
};
