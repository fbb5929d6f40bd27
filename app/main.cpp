/*
 * Runs the launcher with the game's component types registered.
 */
#include "app/game_types.h"
#include "app/launcher.h"

int main(int argc, char** argv) { return pk::runGame(argc, argv, pk::registerGameTypes); }
