#pragma once
// The word pages viewer: the words of the practice source, 20 to a page.
void ShowWordPages();
