#pragma once
// Where the loading screen leads and how long it still runs.

class LoadingScene {
public:
    static int sceneNum;       // 1: character choice next, 2: the showcase
    static float currentTime;  // seconds of progress left
};
