// The anchor of the start-up figures (bench/process_figures.py): a program that does nothing,
// linked against every outside library the game links, and none of the game's own code.
int main() {
    return 0;
}
