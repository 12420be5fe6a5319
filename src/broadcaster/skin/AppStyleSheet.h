#pragma once

// The app's named styles: the tablet tab navigator's SarvikTabs (its tabs) and selectedSarvikTabs
// (its selected tab), each governing a tab's text and background.
class AppStyleSheet
{
public:
    // Puts the declarations into the StyleSheet; later calls change nothing.
    static void install();
};
