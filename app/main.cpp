/*
 * Hands the command-line arguments, without the program's name, to the game and returns its exit
 * code.
 */
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) { return wordgame::GameApp::Run(std::vector<std::string>(argv + 1, argv + argc)); }
