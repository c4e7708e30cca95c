#pragma once
// The two main loops: the window (measured frame time, real input) and headless
// (fixed frame time, input from a script or nothing).
#include "app/CommandLine.h"

class Engine;
class RenderSystem;

// Runs frames until quit; returns the exit code.
int RunWindowed(Engine& engine, RenderSystem& render, const AppOptions& options);
int RunHeadless(Engine& engine, const AppOptions& options);
