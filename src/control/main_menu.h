#pragma once
// The program's hub and its two submenus.
void MainMenu();
