#pragma once
// The program's hub and its two submenus.
void MainMenu();
// The two lines under which every menu lists its options.
void WriteChoiceInstructions();
