// The economy with investment adjustment costs and external habit derived
// by hand. The calibrated delta and theta are variables held at their
// closed forms, as the export holds them at their steady state.
var U c n i k lam q C y z b v delta theta;
varexo e_z e_b e_v;
parameters alpha beta h kappa rho_z rho_b rho_v sigma_z sigma_b sigma_v;
alpha = 0.33; beta = 0.99; h = 0.7; kappa = 4; rho_z = 0.95; rho_b = 0.8; rho_v = 0.7;
sigma_z = 0.007; sigma_b = 0.01; sigma_v = 0.01;
model;
U = exp(b)*(log(c - h*C(-1)) + theta*log(1-n)) + beta*U(1);
c + i = exp(z)*k(-1)^alpha*n^(1-alpha);
k = (1-delta)*k(-1) + exp(v)*i*(1 - kappa/2*(i/i(-1) - 1)^2);
lam = exp(b)/(c - h*C(-1));
exp(b)*theta/(1-n) = lam*(1-alpha)*exp(z)*k(-1)^alpha*n^(-alpha);
lam = q*exp(v)*(1 - kappa/2*(i/i(-1) - 1)^2 - kappa*(i/i(-1) - 1)*i/i(-1))
      + beta*q(1)*exp(v(1))*kappa*(i(1)/i - 1)*(i(1)/i)^2;
q = beta*(lam(1)*alpha*exp(z(1))*k^(alpha-1)*n(1)^(1-alpha) + q(1)*(1-delta));
y = exp(z)*k(-1)^alpha*n^(1-alpha);
C = c;
z = rho_z*z(-1) + e_z;
b = rho_b*b(-1) + e_b;
v = rho_v*v(-1) + e_v;
delta = 0.2*(1/beta - 1)/(alpha - 0.2);
theta = (1 - 1/3)*(1-alpha)/((1/3)*(1-h)*0.8);
end;
shocks; var e_z; stderr sigma_z; var e_b; stderr sigma_b; var e_v; stderr sigma_v; end;
initval; c = 0.94; C = 0.94; n = 0.33; i = 0.23; k = 15; lam = 3.5; q = 3.5; y = 1.17; U = -350;
  delta = 0.0155; theta = 5.58; end;
steady(tolf=1e-12);
stoch_simul(order=1, irf=20, noprint, nograph);
