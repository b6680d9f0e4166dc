// The program of a game row's link check: never run, linking it is the check.
int main() {
    return 0;
}
