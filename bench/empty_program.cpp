// The anchor of the start-up figures (bench/process_figures.py): a program that does nothing,
// linked against every library the game links.
int main() {
    return 0;
}
