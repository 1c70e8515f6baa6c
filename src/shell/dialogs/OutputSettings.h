#pragma once

// "輸出設定": what a 2D picture of the plan shows and how much of it.
struct OutputSettingsRequest {
    static constexpr int kCurrentView = 0;   // "輸出目前畫面"
    static constexpr int kWholeDrawing = 1;  // "輸出整張圖"

    int showGrid = 0;
    int showRulers = 0;
    int area = kCurrentView;
};
