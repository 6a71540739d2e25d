// Entry point; the headless runner and the window are added by their own files.
int main() { return 0; }
