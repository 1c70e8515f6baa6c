/*
 * Returns the fixed HTML help page in Traditional Chinese, declared as UTF-8. It describes the
 * main windows, the common menu commands and a few tips. The raw literal with the html delimiter
 * lets the markup keep its quotes without escaping, and each call returns a new copy.
 */
#include "HelpPage.h"

std::string HelpPage() {
    return R"html(<!DOCTYPE html>
<html lang="zh-Hant">
<head>
<meta charset="UTF-8">
<title>使用說明</title>
<style>
body { background: mintcream; font-family: sans-serif; margin: 1em 2em; }
h1 { text-align: center; }
h2 { border-bottom: 1px solid lightslategray; }
dt { font-weight: bold; margin-top: 0.5em; }
</style>
</head>
<body>
<h1>使用說明</h1>
<p>本程式用來規劃室內裝修：在平面圖上畫出牆、地板與天花板，於 3D 視窗中擺放傢俱、設定貼圖與光源，最後輸出圖面、列印與估價。</p>

<h2>主要視窗</h2>
<dl>
<dt>3D 視窗</dt>
<dd>以立體方式呈現設計案。可用滑鼠與方向控制器移動視角，在編輯模式中點選、移動與旋轉物件；展示模式則供瀏覽與漫遊。</dd>
<dt>2D 平面圖</dt>
<dd>繪製牆、樑、柱、地板與天花板的外框，加入尺寸注標、文字注標、幾何圖形、DXF 圖示與圖片。平面圖與 3D 視窗隨時保持一致。</dd>
<dt>元件庫</dt>
<dd>傢俱、貼圖與圖片三個瀏覽視窗，將項目拖曳到 3D 視窗或平面圖即可放置；每個項目的名稱、尺寸、價格與廠商記錄在資料庫中。</dd>
</dl>

<h2>常用指令</h2>
<dl>
<dt>檔案</dt>
<dd>新設計案、開啟設計案、儲存設計案與另存設計案；加入另一個設計案；載入與輸出 2D、3D 檔案；列印與預覽列印平面圖和 3D 畫面。</dd>
<dt>估價單</dt>
<dd>依設計案中的傢俱與各面的貼圖計算裝修工程估價單，在視窗中預覽，並可轉存為 HTM 檔案或文字檔。</dd>
<dt>編輯</dt>
<dd>復原與重做、選擇物件、新增牆、地板、天花板與注標、設定貼圖材質、設定門窗、複製與貼上。</dd>
<dt>檢視</dt>
<dd>實體或網線展示、透視與正視角度、工具列的顯示與隱藏，以及各類物件的顯示開關。</dd>
<dt>模式</dt>
<dd>在編輯模式與展示模式之間切換，或回到主選單挑選設計案。</dd>
</dl>

<h2>小提示</h2>
<ul>
<li>儲存前程式會保留先前版本的備份檔。</li>
<li>估價單的品名、規格與單價取自元件庫的資料，可在物件資料中修改。</li>
</ul>
</body>
</html>
)html";
}
