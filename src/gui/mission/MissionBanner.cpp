/*
 * Turns an SVG picture embedded as text into a pixmap of fixed size. The markup lives in the
 * program itself, so no image file or resource has to be found at run time. One function does the
 * work in a strict order: allocate the pixmap, give it a defined background, parse the markup,
 * then paint the result. Nothing is cached or shared between calls, so each call parses and draws
 * the picture anew and hands the caller a pixmap of its own.
 */
#include "gui/mission/MissionBanner.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tarkun::gui {

namespace {

// A starfield with a ringed planet and the words MISSION WIZARD.
const char BannerSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="199" viewBox="0 0 120 199">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#02030c"/><stop offset="0.6" stop-color="#0a1238"/><stop offset="1" stop-color="#1a0e30"/></linearGradient>
<radialGradient id="neb" cx="0.7" cy="0.35" r="0.5"><stop offset="0" stop-color="#5a3da8" stop-opacity="0.55"/><stop offset="1" stop-color="#5a3da8" stop-opacity="0"/></radialGradient>
<radialGradient id="planet" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#e89a4a"/><stop offset="0.6" stop-color="#8a3f1c"/><stop offset="1" stop-color="#2a1008"/></radialGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3b0"/><stop offset="0.5" stop-color="#f5c020"/><stop offset="1" stop-color="#c06a00"/></linearGradient>
</defs>
<rect width="120" height="199" fill="url(#sky)"/>
<rect width="120" height="199" fill="url(#neb)"/>
<circle cx="49.2" cy="83.2" r="0.7" fill="#fff" fill-opacity="0.7"/><circle cx="60.9" cy="130.9" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="79.8" cy="72.4" r="0.6" fill="#fff" fill-opacity="0.5"/><circle cx="38.5" cy="23.4" r="0.9" fill="#fff" fill-opacity="0.85"/><circle cx="21.8" cy="15.1" r="0.7" fill="#fff" fill-opacity="0.85"/><circle cx="110.8" cy="88.4" r="0.6" fill="#fff" fill-opacity="0.5"/><circle cx="41.1" cy="15.5" r="0.6" fill="#fff" fill-opacity="0.85"/><circle cx="16.5" cy="45.5" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="103.2" cy="59.1" r="0.6" fill="#fff" fill-opacity="0.85"/><circle cx="73.2" cy="81.9" r="0.7" fill="#fff" fill-opacity="0.7"/><circle cx="18.8" cy="41.7" r="1.2" fill="#fff" fill-opacity="0.85"/><circle cx="34.1" cy="80.5" r="0.7" fill="#fff" fill-opacity="0.85"/><circle cx="49.9" cy="49.0" r="0.9" fill="#fff" fill-opacity="0.85"/><circle cx="94.9" cy="169.4" r="0.7" fill="#fff" fill-opacity="0.7"/><circle cx="37.9" cy="190.2" r="0.4" fill="#fff" fill-opacity="0.5"/><circle cx="61.3" cy="190.0" r="0.9" fill="#fff" fill-opacity="0.85"/><circle cx="43.9" cy="21.0" r="0.5" fill="#fff" fill-opacity="0.5"/><circle cx="48.0" cy="0.9" r="1.2" fill="#fff" fill-opacity="0.85"/><circle cx="69.4" cy="9.3" r="0.4" fill="#fff" fill-opacity="0.7"/><circle cx="21.5" cy="145.0" r="0.4" fill="#fff" fill-opacity="0.7"/><circle cx="18.5" cy="84.8" r="0.6" fill="#fff" fill-opacity="0.7"/><circle cx="59.1" cy="173.4" r="0.6" fill="#fff" fill-opacity="0.7"/><circle cx="62.8" cy="159.1" r="1.2" fill="#fff" fill-opacity="0.7"/><circle cx="38.8" cy="118.5" r="0.9" fill="#fff" fill-opacity="1.0"/><circle cx="113.0" cy="31.0" r="0.5" fill="#fff" fill-opacity="0.85"/><circle cx="96.8" cy="129.0" r="0.4" fill="#fff" fill-opacity="0.85"/><circle cx="39.0" cy="188.6" r="0.5" fill="#fff" fill-opacity="0.85"/><circle cx="110.7" cy="62.0" r="1.2" fill="#fff" fill-opacity="0.7"/><circle cx="43.8" cy="180.6" r="0.5" fill="#fff" fill-opacity="0.7"/><circle cx="28.5" cy="98.6" r="0.7" fill="#fff" fill-opacity="0.85"/><circle cx="67.3" cy="106.6" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="16.4" cy="31.5" r="0.4" fill="#fff" fill-opacity="0.5"/><circle cx="56.7" cy="73.4" r="0.9" fill="#fff" fill-opacity="0.85"/><circle cx="81.9" cy="77.5" r="0.5" fill="#fff" fill-opacity="0.5"/><circle cx="89.5" cy="127.3" r="0.4" fill="#fff" fill-opacity="0.5"/><circle cx="59.3" cy="171.5" r="0.4" fill="#fff" fill-opacity="0.85"/><circle cx="74.2" cy="11.4" r="0.6" fill="#fff" fill-opacity="0.85"/><circle cx="114.3" cy="28.5" r="0.9" fill="#fff" fill-opacity="1.0"/><circle cx="17.6" cy="186.6" r="0.6" fill="#fff" fill-opacity="0.7"/><circle cx="40.0" cy="155.9" r="1.2" fill="#fff" fill-opacity="0.5"/><circle cx="64.8" cy="188.7" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="42.3" cy="0.9" r="0.9" fill="#fff" fill-opacity="0.85"/><circle cx="5.4" cy="71.0" r="0.9" fill="#fff" fill-opacity="1.0"/><circle cx="17.9" cy="2.0" r="0.4" fill="#fff" fill-opacity="1.0"/><circle cx="59.6" cy="43.1" r="0.7" fill="#fff" fill-opacity="0.5"/><circle cx="4.5" cy="186.6" r="0.5" fill="#fff" fill-opacity="0.85"/><circle cx="113.5" cy="48.7" r="0.6" fill="#fff" fill-opacity="0.85"/><circle cx="35.9" cy="171.4" r="0.4" fill="#fff" fill-opacity="0.5"/><circle cx="48.5" cy="19.4" r="0.7" fill="#fff" fill-opacity="0.7"/><circle cx="107.2" cy="125.3" r="0.5" fill="#fff" fill-opacity="0.7"/><circle cx="63.1" cy="116.2" r="0.7" fill="#fff" fill-opacity="1.0"/><circle cx="58.8" cy="126.1" r="0.4" fill="#fff" fill-opacity="0.85"/><circle cx="116.0" cy="74.9" r="0.5" fill="#fff" fill-opacity="0.85"/><circle cx="87.7" cy="124.6" r="0.5" fill="#fff" fill-opacity="0.7"/><circle cx="92.5" cy="114.1" r="0.5" fill="#fff" fill-opacity="0.5"/><circle cx="73.3" cy="81.9" r="0.4" fill="#fff" fill-opacity="0.7"/><circle cx="60.0" cy="164.2" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="75.9" cy="167.5" r="1.2" fill="#fff" fill-opacity="0.5"/><circle cx="97.9" cy="122.4" r="0.7" fill="#fff" fill-opacity="0.85"/><circle cx="15.1" cy="73.1" r="0.4" fill="#fff" fill-opacity="0.7"/><circle cx="80.1" cy="21.1" r="0.6" fill="#fff" fill-opacity="1.0"/><circle cx="28.1" cy="151.0" r="0.4" fill="#fff" fill-opacity="0.7"/><circle cx="43.3" cy="25.1" r="0.5" fill="#fff" fill-opacity="0.5"/><circle cx="95.1" cy="147.7" r="0.4" fill="#fff" fill-opacity="1.0"/><circle cx="68.5" cy="86.6" r="0.9" fill="#fff" fill-opacity="0.7"/><circle cx="46.0" cy="132.2" r="0.5" fill="#fff" fill-opacity="0.5"/><circle cx="114.2" cy="11.9" r="0.7" fill="#fff" fill-opacity="0.7"/><circle cx="83.3" cy="36.2" r="0.5" fill="#fff" fill-opacity="0.7"/><circle cx="98.0" cy="10.9" r="0.7" fill="#fff" fill-opacity="0.85"/><circle cx="103.1" cy="13.6" r="0.6" fill="#fff" fill-opacity="0.85"/>
<path d="M88 22 l1.2 4.6 4.6 1.2 -4.6 1.2 -1.2 4.6 -1.2 -4.6 -4.6 -1.2 4.6 -1.2z" fill="#fff"/>
<path d="M24 120 l0.8 3 3 0.8 -3 0.8 -0.8 3 -0.8 -3 -3 -0.8 3 -0.8z" fill="#cfe0ff"/>
<circle cx="18" cy="205" r="62" fill="url(#planet)"/>
<ellipse cx="18" cy="205" rx="86" ry="14" fill="none" stroke="#d8b070" stroke-opacity="0.6" stroke-width="1.5" transform="rotate(-18 18 205)"/>
<g font-family="DejaVu Sans, Arial, sans-serif" font-weight="bold" text-anchor="middle" stroke="#3a1800" stroke-width="0.8" fill="url(#gold)">
<text x="60" y="72" font-size="21" letter-spacing="0.5">MISSION</text>
<text x="60" y="96" font-size="21" letter-spacing="1">WIZARD</text>
</g>
<path d="M14 104 H106" stroke="#f5c020" stroke-opacity="0.7" stroke-width="1"/>
</svg>)svg";

} // namespace

// Builds the picture from scratch and returns it by value, so the caller may scale or alter its
// copy freely. A QPixmap needs a running QGuiApplication, so this must not be called from static
// initialisation or before the application object exists. The cost of parsing and drawing is paid
// on every call; code that needs the picture often should keep the result.
QPixmap missionBannerPixmap()
{
    // The pixmap is 120 by 199 pixels, the same as the width, height and viewBox written in the
    // markup, so one SVG unit lands on one pixel. The two constants and the markup have to be
    // changed together: with a width of 240 alone, the drawing would be stretched to twice its
    // width.
    QPixmap pixmap(MissionBannerWidth, MissionBannerHeight);
    // A new QPixmap holds undefined pixels until it is filled, so this must come before painting.
    // Black is also what stays visible if the markup cannot be parsed, because the renderer then
    // draws nothing; the caller still gets a pixmap of the right size rather than random contents.
    pixmap.fill(Qt::black);
    // The outer braces keep this a variable definition; with round brackets the line could be read
    // as the declaration of a function. The QByteArray takes the text up to its terminating zero
    // and is handed over as SVG contents, whereas a QString argument would be taken as the name of
    // a file to load.
    QSvgRenderer renderer{QByteArray(BannerSvg)};
    QPainter painter(&pixmap);
    // Called without a target rectangle, the renderer scales the drawing to the painter's whole
    // viewport, here the full pixmap. Shapes reaching past the edge are clipped, and the picture
    // relies on that: the planet's centre is at y 205 with radius 62, so it starts at y 143 and
    // only the part above y 199 shows. The lettering is real text, so its exact look depends on
    // the fonts the system has.
    renderer.render(&painter);
    return pixmap;
}

} // namespace tarkun::gui
