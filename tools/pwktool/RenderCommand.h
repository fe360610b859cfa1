#pragma once

// pwktool render FILE OUT.png [--zoom N] [--mode play|layout|lines|completed]
// Renders a drawing exactly as the game's view paints it.
int RunRenderCommand(int argc, char** argv);
