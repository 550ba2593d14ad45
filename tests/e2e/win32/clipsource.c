/* A Windows program that copies, as another program would: it puts TEXT on the clipboard
 * as CF_UNICODETEXT, an "HTML Format" block holding it and a 2x2 CF_DIB, plus, with
 * --hint NAME, the registered format NAME holding the DWORD 0 (a password manager's hint).
 * It prints the bytes of each format it put, in hex, one "id name hex" line each, so that a
 * test can compare them with what was captured.
 * Usage: clipsource TEXT [--hint NAME] */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static const unsigned char kDib[] = {
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
    0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0, /* red, blue, row padding */
    0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, /* green, white, row padding */
};

static int put(UINT format, const char *name, const void *bytes, SIZE_T size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void *memory = block ? GlobalLock(block) : NULL;
    if (!memory) {
        fprintf(stderr, "no memory for format %u\n", format);
        return 0;
    }
    memcpy(memory, bytes, size);
    GlobalUnlock(block);
    if (!SetClipboardData(format, block)) {
        fprintf(stderr, "SetClipboardData(%u) failed: %lu\n", format, GetLastError());
        GlobalFree(block);
        return 0;
    }
    printf("%u %s ", format, name);
    for (SIZE_T i = 0; i < size; ++i)
        printf("%02x", ((const unsigned char *)bytes)[i]);
    printf("\n");
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 4 && strcmp(argv[2], "--hint") == 0)) {
        fprintf(stderr, "usage: clipsource TEXT [--hint NAME]\n");
        return 2;
    }
    const char *text = argv[1];
    WCHAR wide[512];
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 512);
    static char html[2048];
    const char *head = "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:%010d\r\n"
                       "StartFragment:0000000141\r\nEndFragment:%010d\r\n";
    const int body = snprintf(html + 105, sizeof html - 105, "<html><body>\r\n<!--StartFragment-->%s"
                              "<!--EndFragment-->\r\n</body>\r\n</html>", text);
    const int fragmentEnd = 141 + (int)strlen(text);
    char header[106];
    snprintf(header, sizeof header, head, 105 + body, fragmentEnd);
    memcpy(html, header, 105);
    const UINT htmlFormat = RegisterClipboardFormatA("HTML Format");
    if (units == 0 || !htmlFormat || !OpenClipboard(NULL)) {
        fprintf(stderr, "the clipboard cannot be had: %lu\n", GetLastError());
        return 1;
    }
    /* A window of its own owns the content, as a program's main window would. */
    CloseClipboard();
    HWND owner = CreateWindowExA(0, "STATIC", "clipsource", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (!owner || !OpenClipboard(owner) || !EmptyClipboard()) {
        fprintf(stderr, "the clipboard cannot be had: %lu\n", GetLastError());
        return 1;
    }
    int ok = 1;
    if (argc == 4) {
        const DWORD zero = 0;
        const UINT hint = RegisterClipboardFormatA(argv[3]);
        ok = hint && put(hint, argv[3], &zero, sizeof zero);
    }
    ok = ok && put(CF_UNICODETEXT, "-", wide, (SIZE_T)units * sizeof(WCHAR));
    ok = ok && put(htmlFormat, "HTML Format", html, (SIZE_T)(105 + body));
    ok = ok && put(CF_DIB, "-", kDib, sizeof kDib);
    CloseClipboard();
    fflush(stdout);
    return ok ? 0 : 1;
}
