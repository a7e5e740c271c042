package com.vaskel.brevinor;

/** The engine's renderer: when its GL surface is ready it starts the library with the surface size. */
public class BrevinorRenderer {
    /** The library's start hook: width and height of the surface in pixels. */
    public static native void nativeInit(int width, int height);
}
