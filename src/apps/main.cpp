/*
 * Passes the arguments and standard streams to apps::RunCli, whose result becomes the exit status.
 */
#include <iostream>

#include "apps/cli.h"

int main(int argc, char** argv) { return apps::RunCli(argc, argv, std::cout, std::cerr); }
