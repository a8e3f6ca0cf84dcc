// The frame driver with a window: an SDL2 window (540 x 960 by default, resizable) that shows
// the 1080 x 1920 canvas scaled to fit, turns the mouse, the wheel and the keys into the
// pointer and keys of the input layer, tells the game when it loses and regains focus, plays
// sound when a device exists, and steps the engine with the measured frame time, capped at
// the target frame rate.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/math/Vector.h"

class SdlAudioOutput;

struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title = "Lane Battle";
    bool resizable = true;
    // Opens the sound device once the first frame is on screen (the game is silent when there
    // is none).
    bool audio = true;
    // Draws with SDL's software renderer (what the window tests use: the same pixels anywhere).
    // Without it the hardware renderer is used where the machine has a GPU device; without a
    // GPU the software renderer is used anyway, so no software OpenGL stack is loaded.
    bool softwareRenderer = false;
};

class SdlDriver {
public:
    SdlDriver();
    ~SdlDriver();
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    // Opens the window; false with a reason when there is no display (or SDL fails). The same
    // as OpenWindow and then AttachEngine.
    bool Open(const SdlOptions& options, std::string& error);
    // The SDL half of opening: the display, the window, its renderer and the fonts. It touches
    // no engine state, so the game may boot on another thread meanwhile (the window's start-up
    // is mostly waiting on the display server and the dynamic loader).
    bool OpenWindow(const SdlOptions& options, std::string& error);
    // The engine half, on the engine's thread once the window is open: the canvas learns the
    // window's size, the input system is in place and the Application settings are applied.
    void AttachEngine();
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // One frame: the window's events, Engine::Step(seconds), then drawing and presenting. False
    // once the window was closed or the engine is quitting.
    bool Frame(double seconds);
    // Frames until the window closes, the engine quits or `maxSeconds` of real time have passed
    // (no limit when below 0). Each step is the measured frame time, at most 0.1 s; frames are
    // capped at Application::TargetFrameRate(). Returns the frames run.
    long Run(double maxSeconds = -1);

    // Handles the queued window events (input, focus, size, close) without stepping.
    void PollEvents();
    // Draws the current tree into the back buffer (not presented: ReadPixels sees it).
    void Draw();
    void Present();
    // The back buffer as RGBA bytes, row by row from the top.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // One pixel of the back buffer (alpha 1), or nothing outside the window.
    std::optional<Color> PixelAt(int x, int y);

    // Window pixels (renderer output) of a canvas point, and the window's drawing size.
    Vector2 CanvasToWindow(Vector2 canvas) const;
    int OutputWidth() const { return outputW_; }
    int OutputHeight() const { return outputH_; }
    SDL_Window* Window() const { return window_; }
    bool QuitRequested() const { return quitRequested_; }
    bool HasAudio() const { return audioInstalled_; }

private:
    void UpdateOutputSize();
    // Hands the Application settings that scripts changed (vertical sync, the screen saver)
    // to SDL.
    void ApplyApplicationSettings();
    // Start-up work kept off the way to the first frame: the sound device, and the time of the
    // first frame on stderr when LANE_BATTLE_REPORT_FIRST_FRAME is set (for scripts/startup).
    void OnFirstFramePresented();
    Vector2 EventToCanvas(int x, int y) const;
    void FlushMove();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
    bool audioInstalled_ = false;
    bool audioWanted_ = false;
    bool firstFramePresented_ = false;
    SdlDraw::Drawn drawn_ = SdlDraw::Drawn::Whole;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool videoStarted_ = false;
    bool attached_ = false;
    int outputW_ = 0, outputH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    std::optional<Vector2> pendingMove_;
    std::optional<int> appliedVSync_;
    std::optional<bool> appliedNeverSleep_;
};
