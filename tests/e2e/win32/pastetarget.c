/* A Windows program to paste into: a window captioned "Win32 paste target" holding one edit
 * control, which has the focus. Each time the control's text changes it prints the text in
 * UTF-8 on a line of its own, so that a test sees what arrived. It prints "ready" first. */
#include <windows.h>

#include <stdio.h>

static HWND edit;

static void printText(void)
{
    WCHAR wide[4096];
    char utf8[4 * 4096];
    const int units = GetWindowTextW(edit, wide, 4096);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8, sizeof utf8 - 1, NULL, NULL);
    utf8[bytes] = '\0';
    printf("%s\n", utf8);
    fflush(stdout);
}

static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if ((HWND)lParam == edit && HIWORD(wParam) == EN_CHANGE)
            printText();
        return 0;
    case WM_SETFOCUS:
        SetFocus(edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int main(void)
{
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"Win32PasteTarget";
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    if (!RegisterClassW(&windowClass))
        return 1;
    HWND window = CreateWindowW(L"Win32PasteTarget", L"Win32 paste target", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                50, 50, 400, 120, NULL, NULL, windowClass.hInstance, NULL);
    edit = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 360, 24, window,
                         NULL, windowClass.hInstance, NULL);
    if (!window || !edit)
        return 1;
    SetFocus(edit);
    printf("ready\n");
    fflush(stdout);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
