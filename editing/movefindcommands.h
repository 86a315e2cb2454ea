#pragma once

class CommandTable;
class FindCompare;
class MoveMerge;

// The rows of the commands that reorder, join, search and compare items:
// move up and down (also Alt+Up and Alt+Down), merge prior and next, find
// (the find button, F, G, F3) and compare.
void registerMoveAndFindCommands(CommandTable &table, MoveMerge &moves, FindCompare &finder);
