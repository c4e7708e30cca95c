#pragma once
// The game process: command line, data folder, log, engine, systems, scenes, main loop.
int RunApp(int argc, char** argv);
